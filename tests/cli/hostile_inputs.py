#!/usr/bin/env python3
"""hostile_inputs.py STOMP CONTENT ROOT: what the program does with inputs that are not what they
claim to be, a save folder it cannot use as it is, and a second game on the same save.

Each case answers with one error line and status 2, at once: a pipe is never waited on, a link
never followed, an endless device never read, a path too long for the system never thrown up as
an exception. A timeout here is a hang."""
import os
import shutil
import sqlite3
import subprocess
import sys
import time

STOMP, CONTENT, ROOT = sys.argv[1], sys.argv[2], sys.argv[3]
problems = []


def run(args, env=None, cwd=None, timeout=30):
    try:
        return subprocess.run([STOMP] + args, capture_output=True, text=True, timeout=timeout, env=env,
                              cwd=cwd)
    except subprocess.TimeoutExpired:
        return None


def fifo(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.lexists(path):
        os.remove(path)
    os.mkfifo(path)
    return path


def check(name, result, status, text):
    """status and one line holding text (the whole output for status 2)."""
    if result is None:
        problems.append("%s: hangs" % name)
        return
    out = (result.stdout + result.stderr).strip()
    if result.returncode != status:
        problems.append("%s: status %d, expected %d: %s" % (name, result.returncode, status, out[-300:]))
    elif status == 2 and len(out.splitlines()) != 1:
        problems.append("%s: expected one error line, got: %s" % (name, out[-500:]))
    elif text not in out:
        problems.append("%s: %r is not said: %s" % (name, text, out[-300:]))


def content_with(name, planted):
    """A copy of the content with one file replaced by what planted(path) puts there."""
    copy = os.path.join(ROOT, "content_" + name)
    shutil.copytree(CONTENT, copy)
    planted(os.path.join(copy, name))
    return copy


def replace_with_fifo(path):
    os.remove(path)
    fifo(path)


def main():
    shutil.rmtree(ROOT, ignore_errors=True)
    os.makedirs(ROOT)
    bot = ["--headless", "--autoplay", "--levels", "1", "--content", CONTENT, "--save-dir"]
    frames = ["--headless", "--frames", "5", "--content", CONTENT, "--save-dir"]

    # Files named on the command line, and files planted where the game keeps its own.
    pipe = fifo(os.path.join(ROOT, "pipe"))
    too_big = os.path.join(ROOT, "big.json")
    with open(too_big, "wb") as f:
        f.truncate(9 * 1024 * 1024)
    long_name = os.path.join(ROOT, "d" * 300)
    long_path = os.path.join(ROOT, "/".join(["d" * 200] * 25))
    cases = [
        ("script is a pipe", ["--script", pipe, "--content", CONTENT], "not a regular file"),
        ("script is an endless device", ["--script", "/dev/zero", "--content", CONTENT], "not a regular file"),
        ("script is too large", ["--script", too_big, "--content", CONTENT], "larger than"),
        ("remote values are a pipe", ["--remote-config", pipe] + frames + [os.path.join(ROOT, "s_remote")],
         "not a regular file"),
        ("frames past a long", ["--headless", "--frames", "99999999999999999999"], "--frames"),
        ("a folder name too long", frames + [long_name], "cannot create the save folder"),
        ("a save path too long", frames + [long_path], "cannot create the save folder"),
    ]
    for planted, how in [("save.db", "pipe"), ("save.db", "link"), ("analytics.jsonl", "pipe"),
                         ("attribution.jsonl", "link"), ("save.lock", "link")]:
        save = os.path.join(ROOT, "planted_%s_%s" % (planted, how))
        os.makedirs(save)
        target = os.path.join(ROOT, "elsewhere_" + planted)
        if how == "pipe":
            fifo(os.path.join(save, planted))
        else:
            os.symlink(target, os.path.join(save, planted))
        cases.append(("%s planted as %s" % (how, planted), bot + [save], planted))
        cases.append(("%s planted as %s, the window's path" % (how, planted), frames + [save], planted))
    for planted in ["settings.json", "materials.json"]:
        content = content_with(planted, replace_with_fifo)
        cases.append(("%s is a pipe" % planted,
                      ["--headless", "--frames", "5", "--content", content, "--save-dir",
                       os.path.join(ROOT, "s_" + planted)], planted + ": "))
    # Names from a script may hold line breaks; the error is still one line.
    for label, script, text in [
            ("a member", '{"steps": [], "se\\ned": 3}', 'unknown member "se\\ned"'),
            ("a method", '{"steps": [{"call": "Game_Control.Ea\\nrn"}]}', 'method "Ea\\nrn"'),
            ("a dump path", '{"steps": [{"dump": ["Game_\\nControl.Coins"]}]}', '"Game_\\nControl"')]:
        path = os.path.join(ROOT, "broken_%s.json" % label.split()[-1])
        with open(path, "w") as f:
            f.write(script)
        cases.append(("a line break in %s of a script" % label,
                      ["--script", path, "--content", CONTENT, "--save-dir", os.path.join(ROOT, "s_script")], text))
    for name, args, text in cases:
        check(name, run(args), 2, text)
    for planted in ["save.db", "attribution.jsonl", "save.lock"]:
        if os.path.lexists(os.path.join(ROOT, "elsewhere_" + planted)):
            problems.append("a link planted as %s was followed" % planted)

    # A level that is a pipe is named as unreadable at once, and the game goes on to the next level.
    content = content_with("scenes/Level_Tutorial_01.json", replace_with_fifo)
    check("a level is a pipe", run(["--headless", "--frames", "200", "--content", content, "--save-dir",
                                    os.path.join(ROOT, "s_level")]), 0,
          "Level_Tutorial_01.json: /: not a regular file")

    # A second game on a save folder in use is refused, naming the folder; once the first has been
    # killed, its lock is taken over.
    shared = os.path.join(ROOT, "shared")
    first = subprocess.Popen([STOMP, "--headless", "--content", CONTENT, "--save-dir", shared],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(os.path.join(shared, "save.lock")):
            break
        time.sleep(0.05)
    time.sleep(0.2)
    check("a second game on the same save", run(frames + [shared]), 2,
          "another game is running on the save folder " + shared)
    first.kill()
    first.wait()
    check("a game after one that was killed", run(frames + [shared]), 0, "")

    # Saves folders the game makes are the player's alone, whatever the umask.
    nested = os.path.join(ROOT, "made", "by", "the_game")
    events = os.path.join(ROOT, "events", "of_the_game")
    old = os.umask(0)
    try:
        check("a save folder the game makes", run(frames + [nested, "--events-dir", events]), 0, "")
    finally:
        os.umask(old)
    for folder in [os.path.join(ROOT, "made"), os.path.join(ROOT, "made", "by"), nested,
                   os.path.join(ROOT, "events"), events]:
        mode = os.stat(folder).st_mode & 0o777 if os.path.isdir(folder) else None
        if mode != 0o700:
            problems.append("%s is made with mode %s, not 0700" % (folder, oct(mode) if mode else "none"))

    # An empty or relative XDG_DATA_HOME means its default, never the working folder.
    home = os.path.join(ROOT, "home")
    work = os.path.join(ROOT, "work")
    os.makedirs(work)
    for xdg in ["", "relative/data"]:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=xdg)
        check("XDG_DATA_HOME=%r" % xdg, run(["--headless", "--autoplay", "--levels", "1", "--content", CONTENT],
                                            env=env, cwd=work), 0, "")
        if not os.path.exists(os.path.join(home, ".local", "share", "StompCity", "StompCity", "save.db")):
            problems.append("XDG_DATA_HOME=%r: the save is not in $HOME/.local/share" % xdg)
        shutil.rmtree(home, ignore_errors=True)
    if os.listdir(work):
        problems.append("a save was made in the working folder: %s" % os.listdir(work))

    # Another program holding the save's write lock: the bot plays on without waiting on it, says
    # that its saves did not reach the file (status 1), and the file keeps the save it had.
    locked = os.path.join(ROOT, "locked")
    check("a first run", run(bot + [locked]), 0, "")
    holder = sqlite3.connect(os.path.join(locked, "save.db"), isolation_level=None)
    before = dict(holder.execute("SELECT key, value FROM key_value"))
    holder.execute("BEGIN IMMEDIATE")
    result = run(["--headless", "--autoplay", "--levels", "2", "--seed", "2", "--content", CONTENT, "--save-dir",
                  locked], timeout=60)
    if result is None:
        problems.append("a run under another program's lock hangs")
    else:
        if result.returncode != 1:
            problems.append("a run whose saves failed ends with status %d" % result.returncode)
        if "locked by another program" not in result.stderr or "did not reach" not in result.stderr:
            problems.append("a run whose saves failed does not say so: %s" % result.stderr[-400:])
    if dict(holder.execute("SELECT key, value FROM key_value")) != before:
        problems.append("the locked save changed")
    holder.execute("ROLLBACK")
    holder.close()

    if problems:
        print("hostile_inputs:\n  " + "\n  ".join(problems))
        sys.exit(1)
    shutil.rmtree(ROOT, ignore_errors=True)
    print("hostile_inputs: ok")


main()
