#!/usr/bin/python3
"""Drives a running application as a person would, for the window test.

Widgets are found on the accessibility bus (AT-SPI) by the name the
application gave them (their accessible description, see
AccessibleNamesPlugin.cpp), by their accessible name or by role, and pressed
with real pointer clicks and key strokes (xdotool) at their place on the
screen. One command per line on standard input, fields separated by tabs;
one answer per command: "ok<TAB>value" or "error<TAB>message".

A path names a widget: [#Window title/]step/step..., each step either a
widget's name, "::accessible name" or "@role"; every step is looked for below
the previous one, in the showing windows of the application.

Commands:
  app NAME                  wait for the application's first window
  window TITLE              wait until a window of that title shows
  gone TITLE                wait until no window of that title shows
  click PATH                click the middle of the widget
  press PATH                click it even while it is disabled
  choose PATH TEXT          open a combo box and click the item
  type PATH TEXT            click into a field, select all, type the text
  key PATH KEY              click the widget, then press the key (an xdotool
                            key name such as Return) where the focus is
  state PATH                "checked|unchecked enabled|disabled name"
  expect PATH WORD          wait until the state holds the word
  described PATH TEXT       wait until a descendant's description (a label's
                            tool tip) is the text
  names PATH ROLE           names of the showing descendants with that role
  screenshot FILE           the whole screen as a PNG file
"""

import os
import struct
import subprocess
import sys
import time
import zlib

import pyatspi

TIMEOUT = float(os.environ.get("ORV_DRIVER_TIMEOUT", "15"))


class DriverError(Exception):
    pass


def until(what, probe, timeout=TIMEOUT):
    """probe() until it gives something, or DriverError after the timeout."""
    end = time.monotonic() + timeout
    while True:
        try:
            found = probe()
        except (DriverError, RuntimeError, LookupError):
            found = None
        except Exception as exc:  # the bus may drop an object that just went away
            if "GLib" not in type(exc).__module__ and "gi." not in type(exc).__module__:
                raise
            found = None
        if found:
            return found
        if time.monotonic() > end:
            raise DriverError("timed out waiting for " + what)
        time.sleep(0.1)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def children(acc):
    try:
        count = acc.childCount
    except Exception:
        return []
    result = []
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            result.append(child)
    return result


def matches(acc, step):
    try:
        if step.startswith("::"):
            return acc.name == step[2:]
        if step.startswith("@"):
            return acc.getRoleName() == step[1:]
        return acc.description == step
    except Exception:
        return False


def descendants(root, step, only_showing=True):
    """Every descendant matching the step, breadth first."""
    found = []
    queue = children(root)
    while queue:
        acc = queue.pop(0)
        if matches(acc, step) and (not only_showing or showing(acc)):
            found.append(acc)
        queue.extend(children(acc))
    return found


class Driver:
    def __init__(self):
        self.app = None
        self.app_name = None

    def windows(self):
        if self.app is None:
            raise DriverError("no application yet")
        return [w for w in children(self.app) if showing(w)]

    def find(self, path):
        steps = path.split("/") if not path.startswith("::") else [path]
        roots = self.windows()
        if steps[0].startswith("#"):
            title = steps.pop(0)[1:]
            roots = [w for w in roots if w.name == title]
        for step in steps:
            found = []
            for root in roots:
                found.extend(descendants(root, step))
            if not found:
                raise DriverError("no showing " + step)
            roots = found
        return roots[0]

    def wait_find(self, path):
        return until(path, lambda: self.find(path))

    def centre(self, acc):
        comp = acc.queryComponent()
        box = comp.getExtents(pyatspi.DESKTOP_COORDS)
        if box.width <= 0 or box.height <= 0:
            raise DriverError("no extents")
        return box.x + box.width // 2, box.y + box.height // 2

    def click_at(self, acc):
        x, y = self.centre(acc)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)

    # Commands ------------------------------------------------------------

    def cmd_app(self, name):
        def probe():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if app.name == name and any(showing(w) for w in children(app)):
                    return app
            return None
        self.app = until("application " + name, probe, max(TIMEOUT, 30))
        self.app_name = name
        return name

    def cmd_window(self, title):
        until("window " + title, lambda: [w for w in self.windows() if w.name == title])
        return title

    def cmd_gone(self, title):
        until("window " + title + " to close", lambda: not [w for w in self.windows() if w.name == title] or None)
        return title

    def cmd_click(self, path):
        acc = self.wait_find(path)
        until("enabled " + path, lambda: acc.getState().contains(pyatspi.STATE_ENABLED))
        self.click_at(acc)
        return path

    def cmd_press(self, path):
        self.click_at(self.wait_find(path))
        return path

    def cmd_choose(self, path, text):
        combo = self.wait_find(path)
        if combo.name == text:
            return text
        self.click_at(combo)
        item = until("item " + text, lambda: [i for i in descendants(combo, "@list item") if i.name == text])[0]
        self.click_at(item)
        until(path + " showing " + text, lambda: combo.name == text)
        return text

    def cmd_type(self, path, text):
        field = self.wait_find(path)
        self.click_at(field)
        until("focus in " + path, lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace"], check=True)
        if text:
            subprocess.run(["xdotool", "type", "--delay", "5", "--", text], check=True)
        return text

    def cmd_key(self, path, key):
        self.click_at(self.wait_find(path))
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        return key

    def cmd_state(self, path):
        acc = self.wait_find(path)
        states = acc.getState()
        flags = [
            "checked" if states.contains(pyatspi.STATE_CHECKED) else "unchecked",
            "enabled" if states.contains(pyatspi.STATE_ENABLED) else "disabled",
        ]
        return " ".join(flags) + " " + acc.name

    def cmd_expect(self, path, word):
        """Waits until the widget's state (see state) holds the word."""
        until(path + " " + word, lambda: word in self.cmd_state(path).split())
        return word

    def cmd_described(self, path, text):
        """Waits until a showing descendant has the description; read afresh
        each time, since the bus keeps what it read once."""
        def probe():
            root = self.find(path)
            for acc in [root] + descendants(root, "@label"):
                try:
                    acc.clearCache()
                except Exception:
                    pass
                if acc.description == text:
                    return True
            return None
        until(path + " described " + text, probe)
        return text

    def cmd_dump(self, path):
        """The subtree below the widget: role, name, description and states."""
        lines = []

        def walk(acc, depth):
            try:
                states = [pyatspi.stateToString(st) for st in acc.getState().getStates()]
                lines.append("%s%s %r %r %s" % ("  " * depth, acc.getRoleName(), acc.name, acc.description,
                                                ",".join(states)))
            except Exception as exc:
                lines.append("  " * depth + str(exc))
            for child in children(acc):
                walk(child, depth + 1)

        for root in ([self.wait_find(path)] if path else self.windows()):
            walk(root, 0)
        return "\n".join(lines)

    def cmd_names(self, path, role):
        root = self.wait_find(path) if path else None
        roots = [root] if root else self.windows()
        names = []
        for r in roots:
            names.extend(a.name for a in descendants(r, "@" + role))
        return "\x1f".join(names)

    def cmd_screenshot(self, file):
        dump = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
        png = xwd_to_png(dump)
        with open(file, "wb") as out:
            out.write(png)
        return file


def xwd_to_png(data):
    """A 24- or 32-bit ZPixmap XWD dump as PNG bytes."""
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        raise DriverError("unexpected XWD pixel size %d" % bits_per_pixel)
    step = bits_per_pixel // 8  # a line may be padded beyond its pixels
    pixels = data[header_size + ncolors * 12:]
    rows = bytearray()
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * step]
        rows.append(0)
        rgb = bytearray(width * 3)
        if byte_order == 0:  # least significant byte first: B G R [X]
            rgb[0::3] = line[2::step]
            rgb[1::3] = line[1::step]
            rgb[2::3] = line[0::step]
        else:  # [X] R G B
            first = step - 3
            rgb[0::3] = line[first::step]
            rgb[1::3] = line[first + 1::step]
            rgb[2::3] = line[first + 2::step]
        rows.extend(rgb)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def main():
    driver = Driver()
    for line in sys.stdin:
        fields = line.rstrip("\n").split("\t")
        command = getattr(driver, "cmd_" + fields[0], None)
        try:
            if command is None:
                raise DriverError("unknown command " + fields[0])
            answer = "ok\t" + str(command(*fields[1:]))
        except Exception as exc:  # every failure is an answer; the test decides
            answer = "error\t" + ("%s: %s" % (type(exc).__name__, exc))
        sys.stdout.write(answer.replace("\n", "\\n") + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
