# SPDX-FileCopyrightText: 2026 The Quizarria developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What an X server saw, in the order it saw it, recorded with its RECORD extension: every key
and button press and release with the server's own timestamp (the clock the quiz reads its
events by), and every request a client sent. A test judges by these which case it made (how far
apart a multi-click's presses came, whether a held key repeated, whether keys came before a
window) and when the quiz has taken in what it was sent, never by how long it slept."""

import socket
import threading
import time

from Xlib import X, XK, display, error
from Xlib.ext import record
from Xlib.protocol import event as xevent, rq

PINGS = 3  # pings the quiz answers one after another before it counts as having taken events in
# How long a pause in what the quiz sends shows its pictures are drawn, and how long it is waited for.
QUIET = 0.3
PAUSE_WITHIN = 3
MAP_WINDOW = 8  # the core request that maps a window
ANSWER_WITHIN = 30  # seconds the server has to answer a request: a bound for a hang
SEND_EVENT = 25  # the core request a client answers a window manager's ping with
GRAB_SERVER, UNGRAB_SERVER = 36, 37  # while a client holds the server, it serves no other


class Failure(Exception):
    pass


class Input:
    """A key or button press or release as the server stamped it."""

    def __init__(self, kind, detail, time_ms, client=0):
        self.kind = kind  # X.KeyPress, X.KeyRelease, X.ButtonPress or X.ButtonRelease
        self.detail = detail  # the key code or the button
        self.time = time_ms
        self.client = client  # given delivered events: the resource base of the client it went to


class Request:
    """A request a client sent, by its client's resource base."""

    def __init__(self, client, opcode, window, at):
        self.client = client
        self.opcode = opcode
        self.window = window  # the request's first word after its header: a window for most
        self.at = at  # time.monotonic() when it reached this recorder


class ServerRecord:
    def __init__(self, display_name, delivered=False):
        """With delivered, the inputs the server handed to each client too (Input.client)."""
        self._control = display.Display(display_name)
        self._data = display.Display(display_name)
        if not self._control.has_extension("RECORD"):
            raise Failure("the X server has no RECORD extension")
        self._control.set_error_handler(lambda *ignored: None)  # a ping to a window gone meanwhile
        self._mask = self._control.display.info.resource_id_mask
        self._context = self._control.record_create_context(0, [record.AllClients], [{
            "core_requests": (1, 127), "core_replies": (0, 0), "ext_requests": (0, 0, 0, 0),
            "ext_replies": (0, 0, 0, 0), "delivered_events": (X.KeyPress, X.ButtonRelease) if delivered else (0, 0),
            "device_events": (X.KeyPress, X.ButtonRelease), "errors": (0, 0),
            "client_started": False, "client_died": True}])
        self._control.sync()
        self._lock = threading.Lock()
        self._seen = []  # Input and Request, in the server's order
        self._grabs = {}  # the client that holds the server, by its resource base: since when
        self.names = {}  # what a client is, by its resource base, for the messages
        self._hung = False  # a request of the control connection got no reply
        self._query = self._connect()  # windows are listed on it; made anew after one hung
        self._thread = threading.Thread(target=self._listen, daemon=True)
        self._thread.start()
        self._ping = self._control.intern_atom("_NET_WM_PING")
        self._protocols = self._control.intern_atom("WM_PROTOCOLS")

    def _connect(self):
        """A connection of its own to list windows on, and its atom _NET_WM_PID."""
        connection = display.Display(self._control.get_display_name())
        return connection, connection.intern_atom("_NET_WM_PID")

    def _listen(self):
        try:
            self._data.record_enable_context(self._context, self._take)
        except (error.ConnectionClosedError, OSError, error.XError):
            pass  # the server went down with the desktop

    def _take(self, reply):
        at = time.monotonic()
        taken = []
        data = reply.data
        if reply.category == record.FromServer:
            while len(data) >= 32:
                seen, data = rq.EventField(None).parse_binary_value(data, self._data.display, None, None)
                taken.append(Input(seen.type & 0x7f, seen.detail, seen.time, reply.id_base))
        elif reply.category == record.FromClient:
            # One reply holds every request the client sent in a row, each as long as it says.
            while len(data) >= 4:
                length = int.from_bytes(data[2:4], "little") * 4
                window_at = 4
                if length == 0 and len(data) >= 8:  # BIG-REQUESTS: the length follows, in 32 bits
                    length, window_at = int.from_bytes(data[4:8], "little") * 4, 8
                window = int.from_bytes(data[window_at:window_at + 4], "little") if len(data) >= window_at + 4 else 0
                taken.append(Request(reply.id_base, data[0], window, at))
                data = data[max(length, 4):]
        with self._lock:
            self._seen.extend(taken)
            for seen in taken:
                if isinstance(seen, Request) and seen.opcode == GRAB_SERVER:
                    self._grabs.setdefault(seen.client, at)
                elif isinstance(seen, Request) and seen.opcode == UNGRAB_SERVER:
                    self._grabs.pop(seen.client, None)
            if reply.category == record.ClientDied:
                self._grabs.pop(reply.id_base, None)  # a client's grab ends with it

    def close(self):
        try:
            if self._hung:
                # A request still waits for its reply: the connections only go.
                for connection in (self._control, self._data) + (self._query or ())[:1]:
                    connection.display.socket.shutdown(socket.SHUT_RDWR)
                return
            self._control.record_disable_context(self._context)
            self._control.close()
            if self._query is not None:
                self._query[0].close()
        except (error.ConnectionClosedError, OSError):
            pass

    def flush(self, seconds=ANSWER_WITHIN):
        """Has the server hand over what it recorded so far: it does so as it flushes a client.
        Fails where the server gives no answer within seconds."""
        if not _answered_within(seconds, self._control.sync):
            self._hung = True
            raise Failure("the X server gave no answer in %d s: %s" % (seconds, self.holding()))

    def mark(self):
        """A place in the record: what comes after it is new."""
        self.flush()
        with self._lock:
            return len(self._seen)

    def since(self, mark):
        self.flush()
        with self._lock:
            return list(self._seen[mark:])

    def inputs(self, mark, kinds, count, seconds=10):
        """The first COUNT inputs of these kinds after the mark, waiting for them to be recorded."""
        deadline = time.monotonic() + seconds
        while True:
            found = [seen for seen in self.since(mark) if isinstance(seen, Input) and seen.kind in kinds]
            if len(found) >= count:
                return found
            if time.monotonic() > deadline:
                raise Failure("the X server recorded %d of the %d inputs sent" % (len(found), count))
            time.sleep(0.02)

    @staticmethod
    def wait_past(stamp, ms):
        """Returns once more than ms milliseconds have gone by since the server stamped an input
        at stamp: its clock is CLOCK_MONOTONIC's milliseconds, as Python's monotonic clock, and
        wraps at 2**32."""
        while (time.monotonic() * 1000 - stamp) % 2 ** 32 <= ms:
            time.sleep(0.02)

    def holding(self):
        """Which client, if any, holds the server grabbed, by its name in names, as the record
        saw: the server still runs the grabbing client's requests, and hands over what they
        recorded."""
        with self._lock:
            held = min(self._grabs.items(), key=lambda each: each[1], default=None)
        if not held:
            return "no client holds the X server grabbed"
        client, since = held
        return "%s has held the X server grabbed for %.1f s" % (
            self.names.get(client, "client 0x%x" % client), time.monotonic() - since)

    def mapped_windows(self, pid, seconds):
        """The viewable windows (mapped, and their parents) of the process pid, by the
        _NET_WM_PID it gave them, as ids; None where the server gave no whole answer within
        seconds (it serves no one else while a client holds it grabbed). A window destroyed
        while the tree is walked is not listed; xdotool's search would end on the X error."""
        answer = []
        used = [self._query]  # the connection and its atom _NET_WM_PID, once made

        def walk():
            if used[0] is None:
                used[0] = self._connect()
            answer.append(_viewable_of(*used[0], pid))

        if not _answered_within(seconds, walk):
            # Its reply may never come: the connection goes, and the walk with it.
            self._query = None
            if used[0] is not None:
                try:
                    used[0][0].display.socket.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            return None
        self._query = used[0] if answer else None
        return answer[0] if answer else None

    def keycode(self, name):
        """The key code that an xdotool key name presses on the server's layout."""
        return self._control.keysym_to_keycode(XK.string_to_keysym(name))

    def selection_owned(self, name):
        return self._control.get_selection_owner(self._control.intern_atom(name)) != X.NONE

    def client_of(self, window):
        return int(window, 0) & ~self._mask

    def settle(self, windows, seconds=30):
        """Waits until the quiz, whose windows windows() lists (none once it has ended), has taken
        in every event sent it so far and drawn what they made. The X connection hands a client its events in order, and the
        quiz answers a window manager's ping as it reads it: a ping answered says every event
        before it was read; PINGS answered one after another, each a turn of the quiz's event
        loop, say those events were handed to its widgets and the repaints they asked for done.
        Then it waits for a pause in what the quiz sends (a text cursor's blink never pauses
        long), for the pictures to be on the server."""
        deadline = time.monotonic() + seconds
        client = None
        for _ in range(PINGS):
            mark = self.mark()
            answered = False
            while not answered:
                # A window listed may be gone by the time the ping comes: the quiz answers none
                # for a window it no longer has, so a ping unanswered a while goes again.
                shown = windows()
                if not shown:
                    return
                client = self.client_of(shown[0])
                for window in shown:
                    target = self._control.create_resource_object("window", int(window, 0))
                    ping = xevent.ClientMessage(window=target, client_type=self._protocols,
                                                data=(32, [self._ping, X.CurrentTime, int(window, 0), 0, 0]))
                    target.send_event(ping, event_mask=0)
                again = time.monotonic() + 1
                while not answered and time.monotonic() < again:
                    answered = any(isinstance(seen, Request) and seen.client == client and seen.opcode == SEND_EVENT
                                   for seen in self.since(mark))
                    time.sleep(0.02)
                if not answered and time.monotonic() > deadline:
                    raise Failure("the quiz did not answer a ping within %d s" % seconds)
        mark = self.mark()
        started = time.monotonic()
        paused_by = min(deadline, started + PAUSE_WITHIN)
        while time.monotonic() < paused_by:
            requests = [seen for seen in self.since(mark) if isinstance(seen, Request) and seen.client == client]
            if time.monotonic() - (requests[-1].at if requests else started) > QUIET:
                return
            time.sleep(0.05)

    def mapped_after(self, mark, window):
        """The record's entries after the mark up to the request that mapped the window."""
        seen = self.since(mark)
        for n, entry in enumerate(seen):
            if isinstance(entry, Request) and entry.opcode == MAP_WINDOW and entry.window == int(window, 0):
                return seen[:n]
        return None


def _answered_within(seconds, ask):
    """Whether ask(), run in a thread of its own, ended within seconds: a server that gives no
    answer leaves it waiting on its reply, which a caller ends by shutting the connection, and a
    connection shut so ends it quietly."""
    done = threading.Event()

    def run():
        try:
            ask()
        except (error.ConnectionClosedError, OSError):
            pass
        finally:
            done.set()

    threading.Thread(target=run, daemon=True).start()
    return done.wait(seconds)


def _viewable_of(connection, pid_atom, pid):
    """The viewable windows under the root whose _NET_WM_PID is pid, walking the tree."""
    found = []
    pending = [connection.screen().root]
    while pending:
        try:
            children = pending.pop().query_tree().children
        except error.XError:
            continue  # destroyed meanwhile (BadWindow): so are its children
        for child in children:
            pending.append(child)
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
                owner = child.get_full_property(pid_atom, X.AnyPropertyType)
            except error.XError:
                continue  # destroyed meanwhile
            if owner is not None and len(owner.value) and owner.value[0] == pid:
                found.append(child.id)
    return found
