#!/usr/bin/env python3
"""Writes a layer's type registration: one function that registers every component type the
layer's sources declare with STOMP_REGISTER_COMPONENT(Type).

    gen_registration.py FUNCTION OUTPUT.cpp SOURCE...

The build runs it whenever a source of the layer changes, so a new component needs nothing but
its STOMP_REGISTER_COMPONENT line; the app calls the function before it loads a scene, and no
linker can drop a type that only a scene names.
"""
import re
import sys
from pathlib import Path

PATTERN = re.compile(r"^\s*STOMP_REGISTER_COMPONENT\(\s*([A-Za-z_][A-Za-z_0-9]*)\s*\)", re.MULTILINE)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: gen_registration.py FUNCTION OUTPUT.cpp SOURCE...")
    function, output, sources = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]
    types = []
    for source in sorted(sources):
        for name in PATTERN.findall(Path(source).read_text(encoding="utf-8")):
            if name in types:
                sys.exit(f"{source}: component {name} is registered twice")
            types.append(name)
    lines = [
        f"// Made by tools/gen_registration.py from the STOMP_REGISTER_COMPONENT lines of this layer.",
        "",
    ]
    lines += [f"void Stomp_Register_{name}();" for name in types]
    lines += ["", f"void {function}()", "{", "    static bool done = false;", "    if (done)",
              "        return;", "    done = true;"]
    lines += [f"    Stomp_Register_{name}();" for name in types]
    lines += ["}", ""]
    text = "\n".join(lines)
    # Left alone when unchanged, so nothing rebuilds for a source edit that added no type.
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
