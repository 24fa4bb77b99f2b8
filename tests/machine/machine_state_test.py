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


def layout(base, ignore):
    """A home, a root folder with a lock, a temporary folder (holding a session's folder) and a cache folder, and
    three cache folders that are not there: one whose parent is an unwatched folder, one two levels below such a
    folder, one in the root folder itself."""
    home, sysroot = os.path.join(base, "home"), os.path.join(base, "sys")
    lock, tmp, cache = (os.path.join(sysroot, n) for n in ("lock", "tmp", "cache"))
    session = os.path.join(tmp, "session")
    for f in (os.path.join(home, ".config", "dconf"), os.path.join(home, ".cache", "fontconfig"), sysroot, lock,
              tmp, os.path.join(session, "deeper"), os.path.join(cache, "fonts"), os.path.join(sysroot, "spool"),
              os.path.join(sysroot, "opt")):
        os.makedirs(f)
    with open(os.path.join(home, ".config", "app.conf"), "w") as f:
        f.write("kept\n")
    with open(os.path.join(tmp, "before"), "w") as f:
        f.write("there before\n")
    with open(os.path.join(session, "kept"), "w") as f:
        f.write("there before\n")
    absent = [os.path.join(sysroot, "spool", "office"), os.path.join(sysroot, "opt", "var", "spool", "office"),
              os.path.join(sysroot, "absent-cache")]
    env = dict(os.environ, HOME=home,
               MACHINE_STATE_SYSTEM="%s:%s:%s:%s" % (sysroot, lock, tmp, ",".join([cache] + absent)))
    env.pop("MACHINE_STATE_IGNORE", None)
    if ignore:
        env["MACHINE_STATE_IGNORE"] = os.path.join(base, ignore)
    return home, sysroot, lock, tmp, cache, env


def write(path, text="x\n"):
    with open(path, "w") as f:
        f.write(text)


def run(base, touch, ignore=None, output=None):
    """The check around `touch`; with `output`, the run's output goes to that file (below `base`), as a terminal's
    log of the run would."""
    shutil.rmtree(base, ignore_errors=True)
    home, sysroot, lock, tmp, cache, env = layout(base, ignore)
    state = os.path.join(base, "state")
    command = [sys.executable, SCRIPT, "start", state]
    if output:
        with open(os.path.join(base, output), "a") as log:
            started = subprocess.run(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        started.stdout, started.stderr = "", ""
    else:
        started = subprocess.run(command, env=env, capture_output=True, text=True)
    if started.returncode != 0:
        return started.returncode, started.stdout + started.stderr
    touch(home=home, root=sysroot, lock=lock, tmp=tmp, cache=cache)
    time.sleep(0.5)   # the watcher reads its events
    checked = subprocess.run([sys.executable, SCRIPT, "check", state], env=env, capture_output=True, text=True)
    return checked.returncode, checked.stdout + checked.stderr


def made_and_removed(path):
    write(path)
    os.remove(path)


def appended(path, text="a line of the run's log\n"):
    with open(path, "a") as f:
        f.write(text)


def made_and_removed_folder(top, inside):
    os.makedirs(inside)
    write(os.path.join(inside, "x"))
    shutil.rmtree(top)


def changed_keeping_size(path):
    write(path, "KEPT\n")
    st = os.stat(path)
    os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns + 1_000_000_000))


CASES = [
    # what, touch, passes, a text (or texts) the output must hold, and how the run is started (a folder left out
    # of the watch, a file its output goes to)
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
    # A watched folder that did not exist at the start: made, it fails, whether it stays or comes and goes; other
    # entries beside it do not.
    ("a watched folder made where it was not", lambda **f: os.makedirs(os.path.join(f["root"], "spool", "office")),
     False, ("left after the run: ", os.path.join("sys", "spool", "office"))),
    ("a watched folder made and removed two levels below its nearest parent",
     lambda **f: made_and_removed_folder(os.path.join(f["root"], "opt", "var"),
                                         os.path.join(f["root"], "opt", "var", "spool", "office")),
     False, ("absent made ", os.path.join("sys", "opt", "var"))),
    ("a watched folder made in the root folder where it was not",
     lambda **f: os.makedirs(os.path.join(f["root"], "absent-cache")), False, ("absent made ", "absent-cache")),
    ("another entry made beside a watched folder that is not there",
     lambda **f: made_and_removed_folder(os.path.join(f["root"], "spool", "other"),
                                         os.path.join(f["root"], "spool", "other")), True, "nothing was made"),
    # The temporary folder's sub-folders that were there at the start are watched as the home is; a folder of its
    # own that a program makes and removes there is not.
    ("a file written in a folder the temporary folder held",
     lambda **f: write(os.path.join(f["tmp"], "session", "x.log")), False, os.path.join("session", "x.log")),
    ("a file made and removed deeper in a folder the temporary folder held",
     lambda **f: made_and_removed(os.path.join(f["tmp"], "session", "deeper", "y")), False, "during the run: "),
    ("a file of a folder the temporary folder held changed",
     lambda **f: changed_keeping_size(os.path.join(f["tmp"], "session", "kept")), False,
     "changed by the run: "),
    ("a folder of its own made and removed in the temporary folder",
     lambda **f: made_and_removed_folder(os.path.join(f["tmp"], "own"), os.path.join(f["tmp"], "own", "inner")),
     True, "temporary entry during the run"),
    ("a file written in a folder of the temporary folder left out by a pattern",
     lambda **f: write(os.path.join(f["tmp"], "session", "x.log")), True, "nothing was made",
     {"ignore": "sys/tmp/sess*"}),
    # The run's own output sent to a file in such a folder grows all through the run; the file beside it does not.
    ("the run's own log in a folder the temporary folder held",
     lambda **f: appended(os.path.join(f["tmp"], "session", "kept")), True, "nothing was made",
     {"output": "sys/tmp/session/kept"}),
    ("another file beside the run's own log",
     lambda **f: (appended(os.path.join(f["tmp"], "session", "kept")),
                  write(os.path.join(f["tmp"], "session", "x.log"))), False, "session/x.log",
     {"output": "sys/tmp/session/kept"}),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    base = os.path.abspath(sys.argv[1])
    failed = 0
    for what, touch, passes, text, *options in CASES:
        code, out = run(base, touch, **(options[0] if options else {}))
        texts = text if isinstance(text, tuple) else (text,)
        ok = (code == 0) == passes and all(t in out for t in texts)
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
