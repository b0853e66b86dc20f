#!/usr/bin/env python3
"""Every level-list cohort's catalogue is a whole shop: at least 40 items over the seven slots and
three tiers, each with its pieces on the wear prefabs (the giant and the shop preview both use
them), every level-locked item is unlocked by its cohort's unlock-by-level list, and it holds
every item that the shop stands and the daily missions name, since a player
of that cohort sees only that catalogue. Usage: cohort_catalogues.py CONTENT_DIR"""
import glob, json, os, sys

SLOTS = {'Hair', 'Upper_Wear', 'Lower_Wear', 'Shoes', 'Tatoo', 'Foot_FX', 'Glasses'}
TIERS = {'Stylish', 'Glamour', 'VIP'}


def components(node):
    """Every component of a JSON tree (scene objects, prefab roots, children)."""
    if isinstance(node, dict):
        for c in node.get('components', []):
            yield c
        for v in node.values():
            if isinstance(v, (dict, list)):
                yield from components(v)
    elif isinstance(node, list):
        for v in node:
            yield from components(v)


def child_names(node):
    for ch in node.get('children', []):
        yield ch['name']
        yield from child_names(ch)


def main(content):
    prefabs = os.path.join(content, 'prefabs')
    load = lambda n: json.load(open(os.path.join(prefabs, n + '.json')))
    problems = []

    named = {}  # item name -> where it is named
    for path in sorted(glob.glob(os.path.join(content, '*', '*.json'))):
        tree = json.load(open(path))
        for c in components(tree):
            for item in c.get('Item_Names', []):
                named.setdefault(item, os.path.relpath(path, content) + ' (a shop stand)')
            if c.get('Give_Shop_Item'):
                named.setdefault(c['Give_Shop_Item'], os.path.relpath(path, content) + ' (a mission reward)')

    pieces = set()
    for path in glob.glob(os.path.join(prefabs, 'Wear_*.json')):
        pieces.update(child_names(json.load(open(path))['root']))

    unlocks = [l['components'][0]['Achievements'] for l in load('Achievement_Lists')['root']['children']]
    for cohort, cat in enumerate(load('Shop_Lists')['root']['children']):
        items = {i['name']: i['components'][0] for i in cat.get('children', [])}
        where = 'prefabs/Shop_Lists.json: ' + cat['name']
        if len(items) < 40:
            problems.append('%s: %d items, fewer than 40' % (where, len(items)))
        slots = set().union(*(set(c['Toggle_Groups']) for c in items.values())) if items else set()
        tiers = {c['Item_Tier'] for c in items.values()}
        if SLOTS - slots:
            problems.append('%s: no item in %s' % (where, sorted(SLOTS - slots)))
        if TIERS - tiers:
            problems.append('%s: no item of tier %s' % (where, sorted(TIERS - tiers)))
        for name in sorted(items):
            if name not in pieces:
                problems.append('%s: %s has no piece on the wear prefabs' % (where, name))
        unlocked = {e['Shop_Item_Name'] for e in (unlocks[cohort] if cohort < len(unlocks) else [])}
        for name, c in sorted(items.items()):
            if c['State'] == 'Level_Locked' and name not in unlocked:
                problems.append('%s: %s is locked until level %d, which its unlock list never reaches' %
                                (where, name, c['Unlock_Level']))
        for name, by in sorted(named.items()):
            if name not in items:
                problems.append('%s: no %s, named by %s' % (where, name, by))

    for p in problems:
        print(p)
    if not named:
        problems.append('no shop stand or mission names an item: the content was not read')
        print(problems[-1])
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
