#!/usr/bin/env python3
"""What a test run must leave as it found it: the machine's serial and parallel ports unopened, and no entry
made in the root folder, the lock folder or the home folder.

  machine_state.py start FOLDER   notes the entries of those folders and starts a watcher that records every
                                  open of a port device and every entry made in them while the tests run
  machine_state.py check FOLDER   stops the watcher and fails, naming each, when a port was opened or an entry
                                  was made (or is still there)

The watcher reads inotify events only: it opens no device itself. A lock file may come and go in the lock folder
while a test talks to a pseudo-terminal of its own (the serial port layer locks every port it opens); one left
behind fails. ctest runs `start` before the first test and `check` after the last (a fixture every test requires).
"""
import ctypes
import glob
import json
import os
import signal
import struct
import sys
import time

IN_MODIFY = 0x002
IN_OPEN = 0x020
IN_MOVED_TO = 0x080
IN_CREATE = 0x100
LONGEST_RUN = 6 * 3600   # a watcher whose check never came ends by itself


def port_devices():
    names = []
    for pattern in ("/dev/ttyS*", "/dev/ttyUSB*", "/dev/ttyACM*", "/dev/lp*", "/dev/usb/lp*"):
        names += glob.glob(pattern)
    return sorted(n for n in names if os.path.exists(n))


LOCK_FOLDERS = ("/run/lock", "/var/lock")


def watched_folders():
    home = os.path.expanduser("~")
    folders = ["/", home] + list(LOCK_FOLDERS)
    folders += [os.path.join(home, sub) for sub in (".config", ".cache", ".local", ".local/share", ".local/state")]
    seen, out = set(), []
    for f in folders:
        real = os.path.realpath(f)
        if os.path.isdir(real) and real not in seen:
            seen.add(real)
            out.append(real)
    return out


def entries(folder):
    try:
        return sorted(os.listdir(folder))
    except OSError:
        return []


def watch(folder_path, devices, folders):
    libc = ctypes.CDLL(None, use_errno=True)
    fd = libc.inotify_init1(0)
    if fd < 0:
        return
    names = {}
    for dev in devices:
        wd = libc.inotify_add_watch(fd, dev.encode(), IN_OPEN | IN_MODIFY)
        if wd >= 0:
            names[wd] = ("port", dev)
    for folder in folders:
        wd = libc.inotify_add_watch(fd, folder.encode(), IN_CREATE | IN_MOVED_TO)
        if wd >= 0:
            names[wd] = ("folder", folder)
    log = open(os.path.join(folder_path, "events.log"), "a", buffering=1)
    log.write("ready\n")
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(0))
    signal.alarm(LONGEST_RUN)
    while True:
        data = os.read(fd, 65536)
        at = 0
        while at + 16 <= len(data):
            wd, mask, _cookie, length = struct.unpack_from("iIII", data, at)
            name = data[at + 16:at + 16 + length].split(b"\0", 1)[0].decode(errors="replace")
            at += 16 + length
            kind, what = names.get(wd, ("?", "?"))
            stamp = time.strftime("%H:%M:%S")
            if kind == "port":
                log.write("%s %s %s\n" % (stamp, "opened" if mask & IN_OPEN else "written", what))
            elif kind == "folder":
                log.write("%s made %s\n" % (stamp, os.path.join(what, name)))


def start(folder):
    os.makedirs(folder, exist_ok=True)
    stop_watcher(folder)
    devices, folders = port_devices(), watched_folders()
    with open(os.path.join(folder, "before.json"), "w") as f:
        json.dump({"devices": devices, "folders": {d: entries(d) for d in folders},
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
            watch(folder, devices, folders)
        finally:
            os._exit(0)
    os.waitpid(pid, 0)
    # The tests start once the watcher listens.
    for _ in range(200):
        if os.path.exists(log_path) and open(log_path).read().startswith("ready"):
            break
        time.sleep(0.05)
    else:
        print("the watcher did not start")
        return 1
    print("watching %d port device(s) and %d folder(s): %s" % (len(devices), len(folders), " ".join(devices + folders)))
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
    faults = []
    log_path = os.path.join(folder, "events.log")
    events = open(log_path).read().splitlines()[1:] if os.path.exists(log_path) else []
    locks = tuple(os.path.realpath(f) + "/" for f in LOCK_FOLDERS)
    passing = [e for e in events if e.split(" ", 2)[1] == "made" and e.split(" ", 2)[2].startswith(locks)]
    faults += ["during the run: " + e for e in events if e not in passing]
    for d, names in before["folders"].items():
        for n in sorted(set(entries(d)) - set(names)):
            faults.append("left after the run: " + os.path.join(d, n))
    print("run watched from %s to %s" % (before.get("started", "?"), time.strftime("%H:%M:%S")))
    for e in passing:
        print("lock file during the run: " + e)
    for f in faults:
        print(f)
    if faults:
        print("FAILED: the tests touched the machine outside their own folders")
        return 1
    print("the ports were not opened; no entry was made in %s" % ", ".join(sorted(before["folders"])))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "check"):
        print(__doc__)
        sys.exit(2)
    sys.exit(start(sys.argv[2]) if sys.argv[1] == "start" else check(sys.argv[2]))
