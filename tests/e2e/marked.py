# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The end-to-end tests' way to leave no process behind. What a bus or a compositor starts on
its own (an accessibility registry, dconf, Xwayland) is no child of the test, so each test marks
the environment it starts everything with and ends whatever carries the mark."""
import os
import signal
import subprocess
import time


def marked_processes(variable, mark):
    """Every process, but this one, whose environment holds VARIABLE=MARK."""
    needle = (variable + "=" + mark).encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as environ:
                if needle in environ.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            pass
    return found


def end_marked(variable, mark):
    """Asks every marked process to end, then kills those that will not; gives back any left."""
    for attempt in range(50):
        left = marked_processes(variable, mark)
        if not left:
            break
        for pid in left:
            try:
                os.kill(pid, signal.SIGTERM if attempt < 20 else signal.SIGKILL)
            except ProcessLookupError:
                pass
        time.sleep(0.1)
    return marked_processes(variable, mark)


def end_started(processes):
    """Asks the processes a test started to end, the last started first, and kills any that has
    not ended ten seconds later."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
    for process in processes:
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
