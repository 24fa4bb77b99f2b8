#!/usr/bin/env python3
"""The machine check itself: on a home folder and system folders of its own (below the folder it is given), each
case touches them as a test might and the check must pass or fail as the case says, naming what was touched.

  machine_state_test.py FOLDER
"""
import os
import shutil
import subprocess
import sys
import time

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "machine_state.py")


def layout(base):
    home, sysroot = os.path.join(base, "home"), os.path.join(base, "sys")
    lock, tmp, cache = (os.path.join(sysroot, n) for n in ("lock", "tmp", "cache"))
    for f in (os.path.join(home, ".config", "dconf"), os.path.join(home, ".cache", "fontconfig"), sysroot, lock,
              tmp, os.path.join(cache, "fonts")):
        os.makedirs(f)
    with open(os.path.join(home, ".config", "app.conf"), "w") as f:
        f.write("kept\n")
    with open(os.path.join(tmp, "before"), "w") as f:
        f.write("there before\n")
    env = dict(os.environ, HOME=home, MACHINE_STATE_SYSTEM="%s:%s:%s:%s" % (sysroot, lock, tmp, cache))
    env.pop("MACHINE_STATE_IGNORE", None)
    return home, sysroot, lock, tmp, cache, env


def write(path, text="x\n"):
    with open(path, "w") as f:
        f.write(text)


def run(base, touch):
    shutil.rmtree(base, ignore_errors=True)
    home, sysroot, lock, tmp, cache, env = layout(base)
    state = os.path.join(base, "state")
    started = subprocess.run([sys.executable, SCRIPT, "start", state], env=env, capture_output=True, text=True)
    if started.returncode != 0:
        return started.returncode, started.stdout + started.stderr
    touch(home=home, root=sysroot, lock=lock, tmp=tmp, cache=cache)
    time.sleep(0.5)   # the watcher reads its events
    checked = subprocess.run([sys.executable, SCRIPT, "check", state], env=env, capture_output=True, text=True)
    return checked.returncode, checked.stdout + checked.stderr


def made_and_removed(path):
    write(path)
    os.remove(path)


def changed_keeping_size(path):
    write(path, "KEPT\n")
    st = os.stat(path)
    os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns + 1_000_000_000))


CASES = [
    # what, touch, passes, a text the output must hold
    ("nothing touched", lambda **f: None, True, "nothing was made or changed"),
    ("a file written below an existing folder of the home",
     lambda **f: write(os.path.join(f["home"], ".config", "dconf", "user")), False, ".config/dconf/user"),
    ("a file of the home changed", lambda **f: write(os.path.join(f["home"], ".config", "app.conf"), "changed!\n"),
     False, "changed by the run: "),
    ("a file of the home changed at its size", lambda **f: changed_keeping_size(os.path.join(f["home"], ".config", "app.conf")),
     False, ".config/app.conf"),
    ("a file made and removed below the home",
     lambda **f: made_and_removed(os.path.join(f["home"], ".cache", "fontconfig", "cache-1")), False,
     "during the run: "),
    ("a folder made in the home, a file inside it",
     lambda **f: (os.makedirs(os.path.join(f["home"], ".local", "share")),
                  write(os.path.join(f["home"], ".local", "share", "recent"))), False, ".local/share/recent"),
    ("an entry made in the root folder", lambda **f: write(os.path.join(f["root"], "stray")), False, "stray"),
    ("an entry left in the temporary folder", lambda **f: write(os.path.join(f["tmp"], "lu123.tmp")), False,
     "left after the run: "),
    ("a temporary entry made and removed", lambda **f: made_and_removed(os.path.join(f["tmp"], "scratch")), True,
     "temporary entry during the run"),
    ("a lock file made and removed", lambda **f: made_and_removed(os.path.join(f["lock"], "LCK..ttyS0")), True,
     "lock file during the run"),
    ("a font cache written below the cache folder", lambda **f: write(os.path.join(f["cache"], "fonts", "x.cache-8")),
     False, "fonts/x.cache-8"),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    base = os.path.abspath(sys.argv[1])
    failed = 0
    for what, touch, passes, text in CASES:
        code, out = run(base, touch)
        ok = (code == 0) == passes and text in out
        if not ok:
            failed += 1
            print("FAILED: %s: the check %s (exit %d), expected it to %s and to say %r\n%s" %
                  (what, "passed" if code == 0 else "failed", code, "pass" if passes else "fail", text, out))
        else:
            print("ok: %s" % what)
    shutil.rmtree(base, ignore_errors=True)
    print("%d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
