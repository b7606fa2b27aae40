#!/usr/bin/python3
"""Waits until an application of this name shows a window of this name to
AT-SPI clients, as a screen reader would see it.
Usage: find_accessible_window.py <application> <window name>"""
import sys
import time

import pyatspi


def main():
    application, window = sys.argv[1], sys.argv[2]
    seen = set()
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            seen.add(app.name)
            if app.name != application:
                continue
            for child in app:
                if child is not None and child.name == window:
                    print(f"found {child.getRoleName()} {child.name!r} of {app.name}")
                    return 0
        time.sleep(0.2)
    print(f"no window {window!r} of {application!r}; applications seen: {sorted(seen)}",
          file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
