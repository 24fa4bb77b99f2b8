#!/usr/bin/env python3
"""What a test run must leave as it found it: the machine's serial and parallel ports unopened, no entry made in
the root folder or the lock folder, nothing made or changed anywhere in the home folder's tree, no entry left in
the temporary folder nor anything made or changed inside the sub-folders it held before the run, and nothing made
or changed in the folders the outside readers keep their spool and font caches in.

  machine_state.py start FOLDER   notes the state of those folders and starts a watcher that records every open
                                  of a port device and every entry made (or file written) in them during the run
  machine_state.py check FOLDER   stops the watcher and fails, naming each, when a port was opened or something
                                  was made or changed where it must not be

The watcher reads inotify events only: it opens no device itself. Besides the events, the home tree, the cache
folders and the temporary folder's sub-folders are listed with each file's size and change time before the run and
compared after it, so a change the watcher missed (a watch that could not be set, say) still fails the run; a
watch that cannot be set is named in the output. A lock file may come and go in the lock folder while a test talks
to a pseudo-terminal of its own (the serial port layer locks every port it opens), and a temporary entry may come
and go in the temporary folder; one left behind fails. A watched folder that does not exist yet (a reader's spool
folder on a fresh machine) is watched through its nearest existing parent: making it, or any folder on the way to
it, fails. ctest runs `start` before the first test and `check` after the last (a fixture every test requires).

The files the run's own output goes to (a terminal's or a CI job's log in a folder of /tmp, say) are left out:
those this script's process and the processes it descends from hold open for writing when the run starts.
MACHINE_STATE_IGNORE (folders separated by ":", each may be a shell pattern such as /tmp/build-*) leaves folders
out of the watch: for a developer whose other tools write below the home folder or in a folder of /tmp while the
tests run; nothing sets it in a test run. MACHINE_STATE_SYSTEM (root, lock, temporary and cache folders separated
by ":", in that order; "-" for none) replaces the machine's own, for the check's own test.
"""
import ctypes
import errno
import glob
import json
import os
import signal
import struct
import sys
import time

IN_MODIFY = 0x002
IN_CLOSE_WRITE = 0x008
IN_OPEN = 0x020
IN_MOVED_TO = 0x080
IN_CREATE = 0x100
IN_ISDIR = 0x40000000
LONGEST_RUN = 6 * 3600   # a watcher whose check never came ends by itself

IN_MASK_ADD = 0x20000000
# How each kind of folder is watched: "top" notes entries made in the folder itself and fails each; "tree" notes
# every entry made and file written anywhere below it and fails each; "left" fails only an entry still there
# after the run (the temporary folder, where programs come and go); "absent" watches the nearest existing parent
# of a watched folder that is not there and fails the making of that folder or of any folder on the way to it.
TOP, TREE, LEFT, ABSENT = "top", "tree", "left", "absent"
MADE_MASK = IN_CREATE | IN_MOVED_TO
TREE_MASK = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY


def port_devices():
    names = []
    for pattern in ("/dev/ttyS*", "/dev/ttyUSB*", "/dev/ttyACM*", "/dev/lp*", "/dev/usb/lp*"):
        names += glob.glob(pattern)
    return sorted(n for n in names if os.path.exists(n))


def system_folders():
    """(root, lock folders, temporary folders, cache folders)."""
    given = os.environ.get("MACHINE_STATE_SYSTEM")
    if given is not None:
        parts = (given.split(":") + ["-"] * 4)[:4]
        pick = lambda p: [] if p in ("", "-") else p.split(",")
        return pick(parts[0]), pick(parts[1]), pick(parts[2]), pick(parts[3])
    return (["/"], ["/run/lock", "/var/lock"], ["/tmp"], ["/var/spool/libreoffice", "/var/cache/fontconfig"])


def output_files():
    """The files this process and those it descends from hold open for writing: the run's own log (a terminal's or
    a CI job's output sent to a file in a folder of /tmp, say), which grows all through the run."""
    out, pid = set(), os.getpid()
    while pid > 1:
        try:
            fds = os.listdir("/proc/%d/fd" % pid)
        except OSError:
            break
        for fd in fds:
            try:
                target = os.readlink("/proc/%d/fd/%s" % (pid, fd))
                with open("/proc/%d/fdinfo/%s" % (pid, fd)) as info:
                    flags = int(info.read().split("flags:")[1].split()[0], 8)
            except (OSError, IndexError, ValueError):
                continue
            if flags & os.O_ACCMODE in (os.O_WRONLY, os.O_RDWR) and os.path.isfile(target):
                out.add(target)
        try:
            with open("/proc/%d/stat" % pid) as stat:
                pid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            break
    return sorted(out)


def ignored(state_folder):
    """What is left out of the watch: the run's own folders (the sources and the build folder, which may lie in
    the home folder) and output files, and the folders named in MACHINE_STATE_IGNORE."""
    own = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."),
           os.path.dirname(os.path.abspath(state_folder))] + output_files()
    named = []
    for f in os.environ.get("MACHINE_STATE_IGNORE", "").split(":"):
        if f:
            named += (glob.glob(f) or [f]) if glob.has_magic(f) else [f]
    return sorted(set(os.path.realpath(f) for f in own + named))


def below(root, skip):
    """The left-out folders that lie inside this watched folder (a watched folder inside a left-out one, the
    check's own test's home in the build folder, is still watched)."""
    top = root.rstrip("/") + "/"
    return [f for f in skip if f.startswith(top)]


def is_ignored(path, skip):
    return any(path == f or path.startswith(f + "/") for f in skip)


def nearest_parent(path):
    parent = os.path.dirname(path)
    while not os.path.isdir(parent) and parent != os.path.dirname(parent):
        parent = os.path.dirname(parent)
    return parent


def watched_folders(skip):
    """([(folder, kind)], [(parent, folder)]): each real folder once; the home folder, the caches and the
    sub-folders the temporary folder holds now as trees; a folder that is not there, with its nearest existing
    parent."""
    roots, locks, temps, caches = system_folders()
    home = os.path.expanduser("~")
    folders = [(f, TOP) for f in roots + locks] + [(f, LEFT) for f in temps]
    for t in temps:
        for name in entries(t):
            sub = os.path.join(t, name)
            if os.path.isdir(sub) and not os.path.islink(sub):
                folders.append((sub, TREE))
    folders += [(home, TREE)] + [(f, TREE) for f in caches]
    seen, out, absent = set(), [], []
    for f, kind in folders:
        real = os.path.realpath(f)
        # A left-out folder is not watched; a watched folder that lies inside one still is (the check's own test's).
        if real in seen or (kind == TREE and real in skip):
            continue
        seen.add(real)
        if os.path.isdir(real):
            out.append((real, kind))
        elif not os.path.lexists(real):
            absent.append((nearest_parent(real), real))
    return out, absent


def lock_folders():
    return tuple(os.path.realpath(f) + "/" for f in system_folders()[1])


def entries(folder):
    try:
        return sorted(os.listdir(folder))
    except OSError:
        return []


def tree_state(folder, skip, other_roots):
    """Every entry below the folder with its kind, size and change time; the other watched folders that lie
    inside it (the home folder below the root, say) are left to their own watch."""
    skip = below(folder, skip)
    state = {}
    for here, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if not is_ignored(os.path.join(here, d), skip)
                   and os.path.join(here, d) not in other_roots]
        for name in dirs + files:
            path = os.path.join(here, name)
            if is_ignored(path, skip):
                continue
            try:
                st = os.lstat(path)
            except OSError:
                continue
            state[path] = [st.st_size if not os.path.isdir(path) else 0, st.st_mtime_ns]
    return state


def tree_folders(folder, skip, other_roots):
    skip = below(folder, skip)
    out = [folder]
    for here, dirs, _files in os.walk(folder):
        dirs[:] = [d for d in dirs if not is_ignored(os.path.join(here, d), skip)
                   and os.path.join(here, d) not in other_roots and not os.path.islink(os.path.join(here, d))]
        out += [os.path.join(here, d) for d in dirs]
    return out


def on_the_way(path, target):
    return target == path or target.startswith(path + "/")


def watch(folder_path, devices, folders, absent, skip):
    log = open(os.path.join(folder_path, "events.log"), "a", buffering=1)
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(0)
    if fd < 0:
        log.write("ready\n")
        log.write("unwatched inotify: %s\n" % os.strerror(ctypes.get_errno()))
        signal.pause()
        return
    # One folder may be watched for two reasons (the root folder, and the parent of a folder not there yet): the
    # kernel gives it one watch, so each watch keeps every reason with the events that reason asks for.
    names = {}
    unwatched = []
    logged = set()

    def add(path, mask, what):
        wd = libc.inotify_add_watch(fd, path.encode(), mask | IN_MASK_ADD)
        if wd >= 0:
            names.setdefault(wd, []).append(what + (mask,))
        elif ctypes.get_errno() != errno.ENOENT:   # a folder gone since it was listed holds nothing to watch
            unwatched.append("%s (%s)" % (path, os.strerror(ctypes.get_errno())))

    def note(line):
        # Each event once: a log written all through the run would otherwise fill the record.
        if line not in logged:
            logged.add(line)
            log.write("%s %s\n" % (time.strftime("%H:%M:%S"), line))

    for dev in devices:
        add(dev, IN_OPEN | IN_MODIFY, ("port", dev, None))
    roots = [f for f, _ in folders]
    for folder, kind in folders:
        if kind == TREE:
            for sub in tree_folders(folder, skip, set(roots) - {folder}):
                add(sub, TREE_MASK, ("folder", sub, kind))
        else:
            add(folder, MADE_MASK, ("folder", folder, kind))
    for parent, target in absent:
        add(parent, MADE_MASK, ("absent", parent, target))
    log.write("ready\n")
    for u in unwatched:
        log.write("unwatched %s\n" % u)
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(0))
    signal.alarm(LONGEST_RUN)
    while True:
        data = os.read(fd, 65536)
        at = 0
        while at + 16 <= len(data):
            wd, mask, _cookie, length = struct.unpack_from("iIII", data, at)
            name = data[at + 16:at + 16 + length].split(b"\0", 1)[0].decode(errors="replace")
            at += 16 + length
            made = mask & MADE_MASK
            for kind, what, how, asked in list(names.get(wd, [])):
                if not mask & asked:
                    continue
                if kind == "port":
                    note("%s %s" % ("opened" if mask & IN_OPEN else "written", what))
                    continue
                path = os.path.join(what, name)
                if kind == "absent":
                    if made and on_the_way(path, how):
                        note("%s made %s" % (ABSENT, path))
                    continue
                if is_ignored(path, below(what, skip)):
                    continue
                note("%s %s %s" % (how, "made" if made else "written", path))
                # A folder made in a tree is watched too, so what is written inside it is seen.
                if how == TREE and made and mask & IN_ISDIR:
                    add(path, TREE_MASK, ("folder", path, how))


def start(folder):
    os.makedirs(folder, exist_ok=True)
    stop_watcher(folder)
    skip = ignored(folder)
    devices, (folders, absent) = port_devices(), watched_folders(skip)
    roots = set(f for f, _ in folders)
    with open(os.path.join(folder, "before.json"), "w") as f:
        json.dump({"devices": devices,
                   "folders": {d: entries(d) for d, kind in folders if kind != TREE},
                   "trees": {d: tree_state(d, skip, roots - {d}) for d, kind in folders if kind == TREE},
                   "absent": [target for _, target in absent],
                   "ignored": skip,
                   "started": time.strftime("%H:%M:%S")}, f)
    log_path = os.path.join(folder, "events.log")
    if os.path.exists(log_path):
        os.remove(log_path)
    pid = os.fork()
    if pid == 0:
        os.setsid()
        if os.fork() != 0:
            os._exit(0)
        null = os.open(os.devnull, os.O_RDWR)
        for std in (0, 1, 2):
            os.dup2(null, std)
        with open(os.path.join(folder, "watcher.pid"), "w") as f:
            f.write(str(os.getpid()))
        try:
            watch(folder, devices, folders, absent, skip)
        finally:
            os._exit(0)
    os.waitpid(pid, 0)
    # The tests start once the watcher listens.
    for _ in range(600):
        if os.path.exists(log_path) and open(log_path).read().startswith("ready"):
            break
        time.sleep(0.05)
    else:
        print("the watcher did not start")
        return 1
    print("watching %d port device(s) and %d folder(s): %s" %
          (len(devices), len(folders), " ".join(devices + ["%s (%s)" % f for f in folders])))
    for parent, target in absent:
        print("not there yet, watched through %s: %s" % (parent, target))
    for line in open(log_path).read().splitlines()[1:]:
        if line.startswith("unwatched "):
            print("NOT WATCHED: " + line[len("unwatched "):])
    for f in skip:
        if any(below(root, [f]) for root, _ in folders):
            print("left out of the watch: " + f)
    return 0


def stop_watcher(folder):
    pid_path = os.path.join(folder, "watcher.pid")
    if not os.path.exists(pid_path):
        return
    try:
        pid = int(open(pid_path).read().strip())
        # Only our own watcher: a process of this script.
        cmdline = open("/proc/%d/cmdline" % pid, "rb").read().decode(errors="replace")
        if "machine_state.py" in cmdline:
            os.kill(pid, signal.SIGTERM)
            for _ in range(100):
                try:
                    if open("/proc/%d/stat" % pid).read().split(")")[-1].split()[0] == "Z":
                        break
                except OSError:
                    break
                time.sleep(0.02)
    except (OSError, ValueError):
        pass
    os.remove(pid_path)


def check(folder):
    before_path = os.path.join(folder, "before.json")
    if not os.path.exists(before_path):
        print("no record of the state before the run: run the tests through ctest")
        return 1
    stop_watcher(folder)
    before = json.load(open(before_path))
    skip = before.get("ignored", [])
    faults, notes = [], []
    log_path = os.path.join(folder, "events.log")
    events = open(log_path).read().splitlines()[1:] if os.path.exists(log_path) else []
    locks = lock_folders()
    seen = set()
    for e in events:
        if e.split(" ", 1)[-1] in seen:
            continue
        seen.add(e.split(" ", 1)[-1])
        if e.startswith("unwatched "):
            notes.append("NOT WATCHED: " + e[len("unwatched "):])
            continue
        parts = e.split(" ", 3)
        if len(parts) == 4 and parts[1] == LEFT:
            notes.append("temporary entry during the run: " + parts[3])
        elif len(parts) == 4 and parts[1] == TOP and parts[3].startswith(locks):
            notes.append("lock file during the run: " + parts[3])
        else:
            faults.append("during the run: " + e)
    for d, names in before["folders"].items():
        for n in sorted(set(entries(d)) - set(names)):
            faults.append("left after the run: " + os.path.join(d, n))
    for target in before.get("absent", []):
        if os.path.lexists(target):
            faults.append("left after the run: " + target)
    roots = set(before["folders"]) | set(before["trees"])
    for d, was in before["trees"].items():
        now = tree_state(d, skip, roots - {d})
        for path in sorted(set(now) - set(was)):
            faults.append("left after the run: " + path)
        for path in sorted(p for p in set(now) & set(was) if now[p] != was[p] and not os.path.isdir(p)):
            faults.append("changed by the run: " + path)
    faults = list(dict.fromkeys(faults))
    print("run watched from %s to %s" % (before.get("started", "?"), time.strftime("%H:%M:%S")))
    for n in notes:
        print(n)
    for f in faults:
        print(f)
    if faults:
        print("FAILED: the tests touched the machine outside their own folders")
        return 1
    print("the ports were not opened; nothing was made or changed in %s" %
          ", ".join(sorted(list(before["folders"]) + list(before["trees"]) + before.get("absent", []))))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "check"):
        print(__doc__)
        sys.exit(2)
    sys.exit(start(sys.argv[2]) if sys.argv[1] == "start" else check(sys.argv[2]))
