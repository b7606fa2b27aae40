#!/usr/bin/python3
"""What the game tells a screen reader, read over AT-SPI as one would.
  accessible_game.py listen            prints each text the game says, as it
                                      says it, a line each
  accessible_game.py answer <program> prints the text of the answer box of the
                                      game run as <program> (without what an
                                      input method is still composing)"""
import sys
import time

import pyatspi

def find(predicate, node, depth=0):
    if node is None or depth > 8:
        return None
    if predicate(node):
        return node
    for child in node:
        found = find(predicate, child, depth + 1)
        if found is not None:
            return found
    return None


def game(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def listen():
    # Built with a Qt before 6.8, the game says a text as a notification that
    # appears; from 6.8 on, as an announcement that carries it.
    def shown(event):
        if not event.detail1:
            return
        try:
            if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                print(event.source.name, flush=True)
        except Exception:  # gone already: it was not for us
            pass

    def announced(event):
        if isinstance(event.any_data, str):
            print(event.any_data, flush=True)

    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(announced, "object:announcement")
    print("listening", flush=True)
    pyatspi.Registry.start()


def answer(program):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        box = find(lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == "答え", game(program))
        if box is not None:
            box.clearCache()
            text = box.queryText()
            print(text.getText(0, -1))
            return 0
        time.sleep(0.2)
    print("no answer box found", file=sys.stderr)
    return 1


if __name__ == "__main__":
    if sys.argv[1:] == ["listen"]:
        listen()
    elif len(sys.argv) == 3 and sys.argv[1] == "answer":
        sys.exit(answer(sys.argv[2]))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
