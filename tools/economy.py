#!/usr/bin/env python3
"""How the economy plays out: the bot plays the shipped content and this prints, for every
stretch of attempts, the coins earned, spent and held, the items owned and the tickets held,
and draws them over the attempts (build/economy.png).

    python3 tools/economy.py [--attempts 300] [--seeds 1 2 3] [--every 25] [--stomp build/stomp]

The figures are the mean over the seeds. Each seed plays from a fresh save of its own.
"""

import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIELDS = ("held", "spent", "tickets_held", "owned")


def run_bot(stomp, content, attempts, seed):
    """The bot's attempt lines as dicts, one per attempt."""
    with tempfile.TemporaryDirectory() as save:
        out = subprocess.run([stomp, "--headless", "--autoplay", "--levels", str(attempts), "--seed", str(seed),
                              "--content", content, "--save-dir", save],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if out.returncode != 0:
        sys.exit("economy: the bot stopped (seed %d): %s" % (seed, out.stderr.strip()))
    rows = []
    for line in out.stdout.splitlines():
        if not line.startswith("attempt "):
            continue
        fields = dict(kv.split("=", 1) for kv in line.split(": ", 1)[1].split())
        owned, catalogue = fields["owned"].split("/")
        rows.append({"held": int(fields["held"]), "spent": int(fields["spent"]),
                     "tickets_held": int(fields["tickets_held"]), "owned": int(owned), "catalogue": int(catalogue),
                     "trip": fields["trip"], "outcome": fields["outcome"]})
    if len(rows) < attempts:
        sys.exit("economy: the bot played %d of %d attempts (seed %d)" % (len(rows), attempts, seed))
    return rows


def mean_runs(runs):
    n = len(runs)
    out = []
    for i in range(len(runs[0])):
        row = {k: sum(r[i][k] for r in runs) / n for k in FIELDS + ("catalogue",)}
        row["earned"] = row["held"] + row["spent"]  # everything it came to have
        row["trips"] = sum(sum(1 for a in r[:i + 1] if a["trip"].endswith(":1") and a["outcome"] != "failed")
                           for r in runs) / n
        out.append(row)
    return out


def table(rows, every):
    head = "| attempts | coins earned | coins spent | coins held | items owned | tickets held | trips started |"
    lines = [head, "|" + "---|" * 7]
    for i in range(every - 1, len(rows), every):
        r = rows[i]
        lines.append("| %d | %d | %d | %d | %.1f of %d (%d%%) | %.1f | %.1f |" % (
            i + 1, r["earned"], r["spent"], r["held"], r["owned"], r["catalogue"],
            round(100 * r["owned"] / max(1, r["catalogue"])), r["tickets_held"], r["trips"]))
    return "\n".join(lines)


def chart(rows, path, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    x = list(range(1, len(rows) + 1))
    fig, (coins, things) = plt.subplots(2, 1, figsize=(10, 8), sharex=True)
    fig.suptitle(title)
    coins.plot(x, [r["earned"] for r in rows], label="earned", color="#2E7D32")
    coins.plot(x, [r["spent"] for r in rows], label="spent", color="#C62828")
    coins.plot(x, [r["held"] for r in rows], label="held", color="#F9A825", linewidth=2.5)
    coins.set_ylabel("coins")
    coins.grid(alpha=0.3)
    coins.legend(loc="upper left")
    things.plot(x, [r["owned"] for r in rows], label="items owned", color="#6A1B9A", linewidth=2.5)
    things.axhline(rows[-1]["catalogue"], color="#6A1B9A", linestyle=":", label="catalogue")
    things.plot(x, [r["tickets_held"] for r in rows], label="tickets held", color="#1565C0")
    things.plot(x, [r["trips"] for r in rows], label="trips started", color="#00838F", linestyle="--")
    things.set_xlabel("attempt")
    things.set_ylabel("count")
    things.grid(alpha=0.3)
    things.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(path, dpi=100)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--attempts", type=int, default=300)
    ap.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    ap.add_argument("--every", type=int, default=25, help="attempts per table row")
    ap.add_argument("--stomp", default=os.path.join(ROOT, "build", "stomp"))
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--chart", default=os.path.join(ROOT, "build", "economy.png"))
    args = ap.parse_args()
    if args.attempts < 1 or args.every < 1:
        sys.exit("economy: --attempts and --every must be at least 1")
    if not os.path.isfile(args.stomp):
        sys.exit("economy: %s is missing (build the game first: bash tools/build.sh)" % args.stomp)
    runs = [run_bot(args.stomp, args.content, args.attempts, s) for s in args.seeds]
    rows = mean_runs(runs)
    print("Economy over %d bot attempts, mean of seeds %s\n" % (args.attempts, " ".join(map(str, args.seeds))))
    print(table(rows, args.every))
    for seed, r in zip(args.seeds, runs):
        last = r[-1]
        print("\nseed %d after %d attempts: %d of %d items owned (%d%%), %d coins held, %d tickets held" % (
            seed, args.attempts, last["owned"], last["catalogue"], round(100 * last["owned"] / last["catalogue"]),
            last["held"], last["tickets_held"]), end="")
    print()
    os.makedirs(os.path.dirname(os.path.abspath(args.chart)), exist_ok=True)
    chart(rows, args.chart, "Stomp City economy: %d attempts, seeds %s" % (args.attempts,
                                                                            " ".join(map(str, args.seeds))))
    print("chart: %s" % os.path.relpath(args.chart, os.getcwd()))


if __name__ == "__main__":
    main()
