#!/usr/bin/env python3
"""Adds the catalogue's colour variants: shop entries in the three catalogues, the wear pieces
on every body-part prefab (the giant and the shop preview both use them), the unlock-by-level
lists per level-list cohort. Idempotent: items already present are left as they are."""
import copy, json, os, sys

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
P = lambda n: os.path.join(ROOT, 'prefabs', n + '.json')
WEAR = ['Wear_Head', 'Wear_Torso', 'Wear_Hips', 'Wear_L_Leg', 'Wear_R_Leg', 'Wear_L_Foot', 'Wear_R_Foot']

NEW_MATERIALS = {
    'Wear_Purple': {'Base_Colour': '#7A3FC0'},
    'Wear_Teal': {'Base_Colour': '#1F9E9A'},
    'Wear_Mint': {'Base_Colour': '#8FE3C0'},
    'Wear_Sky': {'Base_Colour': '#7EC0F0'},
}

# name, template, material map, tier, groups, image, sub items
ITEMS = [
    ('Hair_Black_Bob', 'Hair_Brown_Bob', {'Wear_Brown': 'Wear_Black'}, 'Stylish', ['Hair'], 'hair_black', []),
    ('Hair_Red_Ponytail', 'Hair_Blonde_Ponytail', {'Wear_Blonde': 'Wear_Red'}, 'Stylish', ['Hair'], 'hair_red', []),
    ('Hair_Blonde_Bun', 'Hair_Pink_Bun', {'Wear_Pink_Hair': 'Wear_Blonde'}, 'Stylish', ['Hair'], 'hair_blonde_bun', []),
    ('Hair_Purple_Waves', 'Hair_Silver_Waves', {'Wear_Silver': 'Wear_Purple'}, 'Glamour', ['Hair'], 'hair_purple', []),
    ('Hair_Teal_Mohawk', 'Hair_Green_Mohawk', {'Wear_Green': 'Wear_Teal'}, 'Glamour', ['Hair'], 'hair_teal', []),
    ('Hair_Gold_Waves', 'Hair_Silver_Waves', {'Wear_Silver': 'Wear_Gold'}, 'VIP', ['Hair'], 'hair_gold', []),
    ('Top_White_Tee', 'Top_Pink_Tee', {'Wear_Pink': 'Wear_White'}, 'Stylish', ['Upper_Wear'], 'top_white', []),
    ('Top_Mint_Tee', 'Top_Pink_Tee', {'Wear_Pink': 'Wear_Mint'}, 'Stylish', ['Upper_Wear'], 'top_mint', ['Skirt_Mint']),
    ('Top_Black_Tee', 'Top_Pink_Tee', {'Wear_Pink': 'Wear_Black'}, 'Glamour', ['Upper_Wear'], 'top_black', ['Skirt_Black']),
    ('Top_Red_Sailor', 'Top_Striped_Sailor', {'Wear_Navy': 'Wear_Red'}, 'Glamour', ['Upper_Wear'], 'top_sailor_red', []),
    ('Top_Silver_Jacket', 'Top_Gold_Jacket', {'Wear_Gold': 'Wear_Silver'}, 'VIP', ['Upper_Wear'], 'top_silver', []),
    ('Top_Purple_Jacket', 'Top_Gold_Jacket', {'Wear_Gold': 'Wear_Purple'}, 'VIP', ['Upper_Wear'], 'top_purple', []),
    ('Skirt_White', 'Skirt_Pink', {'Wear_Pink': 'Wear_White'}, 'Stylish', ['Lower_Wear'], 'skirt_white', []),
    ('Skirt_Mint', 'Skirt_Pink', {'Wear_Pink': 'Wear_Mint'}, 'Stylish', ['Lower_Wear'], 'skirt_mint', []),
    ('Skirt_Black', 'Skirt_Pink', {'Wear_Pink': 'Wear_Black'}, 'Glamour', ['Lower_Wear'], 'skirt_black', []),
    ('Jeans_Black', 'Jeans_Blue', {'Wear_Jeans': 'Wear_Black'}, 'Glamour', ['Lower_Wear'], 'jeans_black', []),
    ('Skirt_Gold', 'Skirt_Pink', {'Wear_Pink': 'Wear_Gold'}, 'VIP', ['Lower_Wear'], 'skirt_gold', []),
    ('Dress_Navy_Gala', 'Dress_Red_Gala', {'Wear_Red': 'Wear_Navy'}, 'Glamour', ['Upper_Wear', 'Lower_Wear'], 'dress_navy', []),
    ('Dress_Gold_Gala', 'Dress_Red_Gala', {'Wear_Red': 'Wear_Gold'}, 'VIP', ['Upper_Wear', 'Lower_Wear'], 'dress_gold', []),
    ('Shoes_Black_Heels', 'Shoes_Red_Heels', {'Wear_Red': 'Wear_Black'}, 'Stylish', ['Shoes'], 'shoes_black', []),
    ('Shoes_Pink_Heels', 'Shoes_Red_Heels', {'Wear_Red': 'Wear_Pink'}, 'Glamour', ['Shoes'], 'shoes_pink', []),
    ('Shoes_Silver_Platforms', 'Shoes_Gold_Platforms', {'Wear_Gold': 'Wear_Silver'}, 'VIP', ['Shoes'], 'shoes_silver', []),
    ('Tattoo_Star', 'Tattoo_Heart', {'Wear_Tattoo': 'Wear_Star'}, 'Stylish', ['Tatoo'], 'tattoo_star', []),
    ('Tattoo_Teal_Heart', 'Tattoo_Heart', {'Wear_Tattoo': 'Wear_Teal'}, 'Glamour', ['Tatoo'], 'tattoo_teal', []),
    ('Tattoo_Gold_Heart', 'Tattoo_Heart', {'Wear_Tattoo': 'Wear_Gold'}, 'VIP', ['Tatoo'], 'tattoo_gold', []),
    ('Mint_Steps', 'Sparkle_Steps', {'colour': [0.55, 0.95, 0.75, 1]}, 'Stylish', ['Foot_FX'], 'steps_mint', []),
    ('Gold_Steps', 'Sparkle_Steps', {'colour': [1, 0.8, 0.2, 1]}, 'Glamour', ['Foot_FX'], 'steps_gold', []),
    ('Glasses_Red_Round', 'Glasses_Round', {'Wear_Black': 'Wear_Red'}, 'Stylish', ['Glasses'], 'glasses_red', []),
    ('Glasses_Gold_Round', 'Glasses_Round', {'Wear_Black': 'Wear_Gold'}, 'VIP', ['Glasses'], 'glasses_gold', []),
    ('Glasses_Sky_Star', 'Glasses_Star', {'Wear_Star': 'Wear_Sky'}, 'Glamour', ['Glasses'], 'glasses_sky', []),
]

# The second cohort's catalogue began as its own short list (the bob, the bun, the tee, the gala
# dress, the skirt, the heels and the star glasses, at lower prices) where the other two began with
# the full set of originals. These originals join it so that its slots each have a shape of their
# own and the daily missions' item rewards (the heart tattoo) are in every catalogue; they keep the
# cohort's lower prices. Name, tier, state, video flag, price, unlock level (past the list's last).
COHORT_1_ORIGINALS = [
    ('Tattoo_Heart', 'Glamour', 'Buyable', False, 450, 0),
    ('Glasses_Round', 'Stylish', 'RV_Locked', True, 0, 0),
    ('Jeans_Blue', 'Stylish', 'Buyable', False, 250, 0),
    ('Hair_Blonde_Ponytail', 'Stylish', 'Locked', False, 300, 0),
    ('Sparkle_Steps', 'VIP', 'Level_Locked', False, 0, 17),
]

# a price, state, video flag and unlock level per tier and position, different per cohort
PRICES = {'Stylish': 300, 'Glamour': 650, 'VIP': 1200}
REMOVABLE = {'Glasses', 'Tatoo', 'Foot_FX'}


def offer(cohort, i, tier):
    k = (i + cohort * 2) % 6
    if k == 0:
        return 'RV_Locked', True, 0, 0
    if k == 3:
        return 'Level_Locked', False, 0, 3 + (i * 3 + cohort * 5) % 14
    if k == 5:
        return 'Locked', False, PRICES[tier] + 100 * cohort, 0
    return 'Buyable', False, PRICES[tier] + 50 * ((i + cohort) % 4), 0


def shop_item(name, tier, groups, image, subs, state, video, price, level):
    return {'name': name, 'components': [{
        'type': 'Shop_Item', 'Image': image, 'Item_Tier': tier, 'State': state, 'Unlock_Level': level,
        'Watch_Ads': video, 'Price': price, 'Toggle_Groups': groups,
        'Removable': any(g in REMOVABLE for g in groups), 'Sub_Items': subs}]}


def recolour(node, mapping):
    for c in node.get('components', []):
        if 'Materials' in c:
            c['Materials'] = [mapping.get(m, m) for m in c['Materials']]
        if c.get('type') == 'Particle_Effect' and 'colour' in mapping:
            c['Start_Colour'] = mapping['colour']
    for ch in node.get('children', []):
        recolour(ch, mapping)


def load(n):
    with open(P(n)) as f:
        return json.load(f)


def save(n, d):
    with open(P(n), 'w') as f:
        json.dump(d, f, indent=1)
        f.write('\n')


def main():
    # one material a line, as the file is laid out
    mats_path = os.path.join(ROOT, 'materials.json')
    with open(mats_path) as f:
        text = f.read()
    anchor = '  "Wear_Tattoo": {"Base_Colour": "#B0155A"},\n'
    add = ''.join('  "%s": %s,\n' % (k, json.dumps(v)) for k, v in NEW_MATERIALS.items() if '"%s"' % k not in text)
    if add and anchor in text:
        with open(mats_path, 'w') as f:
            f.write(text.replace(anchor, anchor + add))

    for w in WEAR:
        d = load(w)
        kids = d['root'].setdefault('children', [])
        names = {c['name'] for c in kids}
        for name, tmpl, mapping, *_ in ITEMS:
            src = next((c for c in kids if c['name'] == tmpl), None)
            if src is None or name in names:
                continue
            piece = copy.deepcopy(src)
            piece['name'] = name
            recolour(piece, mapping)
            kids.append(piece)
            names.add(name)
        save(w, d)

    shop = load('Shop_Lists')
    cats = shop['root']['children']
    while len(cats) < 3:
        cats.append({'name': 'Catalogue_' + 'ABC'[len(cats)], 'children': []})
    base = cats[0]['children']
    for cohort, cat in enumerate(cats):
        kids = cat.setdefault('children', [])
        have = {c['name'] for c in kids}
        if cohort == 2 and not kids:  # the third cohort starts from the first one's originals, re-tiered
            for i, item in enumerate(base):
                if item['name'] in {n for n, *_ in ITEMS}:
                    continue
                it = copy.deepcopy(item)
                c = it['components'][0]
                if c['State'] not in ('In_Use', 'Owned'):
                    c['State'], c['Watch_Ads'], c['Price'], c['Unlock_Level'] = offer(cohort, i, c['Item_Tier'])
                kids.append(it)
                have.add(it['name'])
        for i, (name, tmpl, mapping, tier, groups, image, subs) in enumerate(ITEMS):
            if name in have:
                continue
            kids.append(shop_item(name, tier, groups, image, subs, *offer(cohort, i, tier)))
        if cohort == 1:
            originals = {c['name']: c['components'][0] for c in base}
            for name, tier, state, video, price, level in COHORT_1_ORIGINALS:
                if name in have:
                    continue
                o = originals[name]
                kids.append(shop_item(name, tier, o['Toggle_Groups'], o['Image'], o['Sub_Items'], state, video,
                                      price, level))
    save('Shop_Lists', shop)

    ach = load('Achievement_Lists')
    lists = ach['root']['children']
    for cohort in range(3):
        if cohort >= len(lists):
            lists.append({'name': 'List_' + 'ABC'[cohort], 'components': [{'type': 'Achievement_List', 'Achievements': []}]})
        entries = lists[cohort]['components'][0]['Achievements']
        named = {e['Shop_Item_Name'] for e in entries}
        items = {c['name']: c['components'][0] for c in cats[cohort]['children']}
        last = max([e['Unlock_Level'] for e in entries] + [1])
        for name, c in items.items():
            if c['State'] == 'Level_Locked' and c['Unlock_Level'] > last and name not in named:
                entries.append({'Shop_Item_Name': name, 'Unlock_Level': c['Unlock_Level']})
        entries.sort(key=lambda e: e['Unlock_Level'])
        # one entry per level
        seen, kept = set(), []
        for e in entries:
            if e['Unlock_Level'] not in seen:
                seen.add(e['Unlock_Level'])
                kept.append(e)
        # A level-locked item whose level another entry took would stay locked for good: it
        # moves past the list's last level, two levels apart, as the list goes on.
        listed = {e['Shop_Item_Name'] for e in kept}
        for name, c in items.items():
            if c['State'] == 'Level_Locked' and name not in listed:
                c['Unlock_Level'] = max(e['Unlock_Level'] for e in kept) + 2
                kept.append({'Shop_Item_Name': name, 'Unlock_Level': c['Unlock_Level']})
        lists[cohort]['components'][0]['Achievements'] = kept
    save('Achievement_Lists', ach)
    save('Shop_Lists', shop)


if __name__ == '__main__':
    sys.exit(main())
