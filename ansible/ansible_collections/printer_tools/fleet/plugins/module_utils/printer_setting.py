# -*- coding: utf-8 -*-
# Shared by the modules of this collection: running printer-setting on the managed host and
# reading its JSON documents, the names of the printers' ports, the network settings a printer
# can report, and the state file of the recorded-state mode. Standard library only.

from __future__ import absolute_import, division, print_function
__metaclass__ = type

import datetime
import errno
import fcntl
import ipaddress
import json
import os
import re
import subprocess
import tempfile

# Exit statuses of printer-setting: everything went out, something did not, refused.
EXIT_SUCCESS = 0
EXIT_FAILURE = 1
EXIT_REFUSED = 2

# The settings a network printer reports in its answer to the network query, by the field of
# query-network's document that holds each.
READABLE_NETWORK_SETTINGS = {
    'network.ip': 'ip',
    'network.mask': 'mask',
    'network.gateway': 'gateway',
    'network.mac': 'mac',
}

NETWORK_FIELDS = ('ip', 'mask', 'gateway', 'mac')

STATE_FILE_VERSION = 1

_COM = re.compile(r'^com([1-9][0-9]*)$', re.IGNORECASE)
_LPT = re.compile(r'^lpt([12])$', re.IGNORECASE)
_TCP_PORT = re.compile(r'^[0-9]{1,5}$')
_IPV4 = re.compile(r'^[0-9]{1,3}(\.[0-9]{1,3}){3}$')


def canonical_port(text):
    """The one spelling of a printer's port used as its key: 'usb', 'COMn', 'lpt1', 'lpt2' or
    'tcp:HOST:PORT' (port 9100 unless given). A bare IPv4 address A.B.C.D[:PORT] is a TCP
    printer; a bare host name is not taken as one, so that a mistyped port name is refused
    instead of being tried as a host. None when the text names no port."""
    if not isinstance(text, str):
        return None
    text = text.strip()
    if not text or any(c.isspace() for c in text):
        return None
    if text.lower() == 'usb':
        return 'usb'
    com = _COM.match(text)
    if com:
        return 'COM' + com.group(1)
    lpt = _LPT.match(text)
    if lpt:
        return 'lpt' + lpt.group(1)
    prefixed = text.lower().startswith('tcp:')
    rest = text[4:] if prefixed else text
    host, colon, port = rest.rpartition(':')
    if not colon:
        host, port = rest, '9100'
    if not host or not _TCP_PORT.match(port) or not 0 < int(port) < 65536:
        return None
    if not prefixed and not _IPV4.match(host):
        return None
    return 'tcp:%s:%d' % (host, int(port))


def is_network_port(port):
    """True for a TCP printer, the only kind that answers the network query."""
    canonical = canonical_port(port)
    return canonical is not None and canonical.startswith('tcp:')


def is_serial_port(port):
    canonical = canonical_port(port)
    return canonical is not None and canonical.startswith('COM')


def port_kind(port):
    canonical = canonical_port(port)
    if canonical is None:
        return None
    if canonical == 'usb':
        return 'usb'
    if canonical.startswith('COM'):
        return 'serial'
    if canonical.startswith('lpt'):
        return 'parallel'
    return 'network'


def value_text(value):
    """A setting's value as printer-setting takes it. YAML reads an unquoted ON or OFF (and yes,
    no, true, false) as a truth value; those become the printers' own ON and OFF."""
    if isinstance(value, bool):
        return 'ON' if value else 'OFF'
    if isinstance(value, (int, float)):
        return str(value)
    if isinstance(value, str):
        return value
    return None


def _mac_digits(text):
    digits = re.sub(r'[:\-.]', '', text.strip())
    if len(digits) != 12 or not re.match(r'^[0-9A-Fa-f]{12}$', digits):
        return None
    return digits.upper()


def same_network_value(field, wanted, reported):
    """Whether the value a setting would give equals what the printer reports: addresses are
    compared as IPv4 addresses, MAC addresses digit by digit whatever the separators and case."""
    if wanted is None or reported is None:
        return False
    if field == 'mac':
        a, b = _mac_digits(wanted), _mac_digits(reported)
        return a is not None and a == b
    try:
        return ipaddress.IPv4Address(wanted.strip()) == ipaddress.IPv4Address(reported.strip())
    except ValueError:
        return wanted.strip() == reported.strip()


def error_text(error):
    """One line from a document's error object: the message, then the details when there are
    any."""
    if not error:
        return ''
    if not isinstance(error, dict):
        return str(error)
    message = error.get('message') or ''
    details = error.get('details') or ''
    return '%s (%s)' % (message, details) if details else message


class ToolAnswer(object):
    """What one run of printer-setting gave: its exit status, its JSON document (None when it
    wrote none) and, when the run failed or was refused, one line saying why."""

    def __init__(self, rc, document, problem):
        self.rc = rc
        self.document = document
        self.problem = problem

    @property
    def refused(self):
        return self.rc == EXIT_REFUSED


class PrinterSetting(object):
    """Runs printer-setting (no shell), always with --json.

    Not through the module's run_command: that passes Popen a preexec_fn, which makes Python
    fork the whole module process and run Python code in the child before the program starts,
    instead of spawning it. On a busy computer that cost each of the two or three runs a printer
    takes about 10 ms of processor time and 30 ms of waiting (bench/ansible_fleet_bench), and
    on Python 3 the function does nothing Popen does not do itself: restore_signals puts
    SIGPIPE back to its default in the child. The environment (the task's environment
    keyword) is the module's own, as with run_command."""

    def __init__(self, module, executable):
        self.module = module
        self.executable = executable

    def run(self, words, stdin=None):
        command = [self.executable] + list(words) + ['--json']
        feed = {'stdin': subprocess.DEVNULL} if stdin is None else {
            'input': stdin.encode('utf-8')}
        try:
            done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  close_fds=True, **feed)
        except OSError as problem:
            self.module.fail_json(msg='%s could not be run: %s' % (self.executable, problem),
                                  cmd=command)
        rc = done.returncode
        out = done.stdout.decode('utf-8', 'replace')
        err = done.stderr.decode('utf-8', 'replace')
        # A refusal is one line on standard error (a usage text may follow it).
        lines = [line.strip() for line in (err or '').splitlines() if line.strip()]
        stderr_line = lines[0] if lines else ''
        if rc == EXIT_REFUSED:
            return ToolAnswer(rc, None, stderr_line or 'printer-setting refused the command')
        try:
            document = json.loads(out)
        except ValueError:
            problem = 'printer-setting %s wrote no JSON document (exit status %d)' % (
                ' '.join(words[:1]), rc)
            if stderr_line:
                problem += ': ' + stderr_line
            return ToolAnswer(rc, None, problem)
        if not isinstance(document, dict):
            return ToolAnswer(rc, None,
                              'printer-setting wrote a JSON document that is not an object')
        problem = stderr_line if rc != EXIT_SUCCESS else ''
        return ToolAnswer(rc, document, problem)

    def apply(self, port, entries=None, profile_path=None, dry_run=False):
        """Sends a profile to one printer: `entries`, a list of (setting, value), as a JSON
        profile on standard input, or the profile file `profile_path` of the managed host."""
        words = ['apply', profile_path if profile_path is not None else '-', '--port', port]
        if dry_run:
            words.append('--dry-run')
        stdin = None
        if profile_path is None:
            stdin = json.dumps([{'setting': name, 'value': value} for name, value in entries])
        return self.run(words, stdin)

    def query_network(self, port):
        return self.run(['query-network', '--port', port])

    def status(self, port, baud=None):
        words = ['status', '--port', port]
        if baud:
            words += ['--baud', str(baud)]
        return self.run(words)

    def ports(self):
        return self.run(['ports'])

    def catalogue(self):
        return self.run(['send', '--list'])


def only_printer(answer):
    """The one printer entry of a document about one --port, or None."""
    if answer.document is None:
        return None
    printers = answer.document.get('printers')
    if not isinstance(printers, list) or len(printers) != 1 or not isinstance(printers[0], dict):
        return None
    return printers[0]


def network_reading(answer):
    """The fields query-network read from a printer, or None when it read nothing."""
    printer = only_printer(answer)
    if printer is None or printer.get('error') or answer.rc != EXIT_SUCCESS:
        return None
    if not all(isinstance(printer.get(field), str) for field in NETWORK_FIELDS):
        return None
    return dict((field, printer[field]) for field in NETWORK_FIELDS)


# The recorded-state mode: a JSON file on the managed host recording, per printer, the settings
# this collection last delivered to it:
#   {"version": 1, "printers": {"tcp:10.1.0.50:9100": {"receipt.cutter":
#       {"value": "ON", "applied": "2025-01-31T10:00:00Z"}}}}
# Every reader and writer holds an flock on FILE.lock, so the runs of several plays on one
# computer never lose each other's records; the file is replaced whole (write, then rename).

def _lock(path, exclusive):
    directory = os.path.dirname(os.path.abspath(path))
    try:
        os.makedirs(directory, 0o755)
    except OSError as exc:  # made meanwhile by another writer, or there already
        if exc.errno != errno.EEXIST or not os.path.isdir(directory):
            raise
    handle = open(path + '.lock', 'a')
    fcntl.flock(handle.fileno(), fcntl.LOCK_EX if exclusive else fcntl.LOCK_SH)
    return handle


def _read_state(path):
    try:
        with open(path, 'r') as handle:
            state = json.load(handle)
    except (IOError, OSError) as exc:
        if exc.errno == errno.ENOENT:
            return {'version': STATE_FILE_VERSION, 'printers': {}}
        raise
    if (not isinstance(state, dict) or state.get('version') != STATE_FILE_VERSION or
            not isinstance(state.get('printers'), dict)):
        raise ValueError('%s is not a state file of this collection (version %d)' %
                         (path, STATE_FILE_VERSION))
    return state


def load_state(path):
    """The records of every printer: {port: {setting: value}}; empty when the file does not
    exist yet. Raises ValueError for a file that is not a state file."""
    handle = _lock(path, exclusive=False)
    try:
        state = _read_state(path)
    finally:
        handle.close()
    records = {}
    for port, settings in state['printers'].items():
        if isinstance(settings, dict):
            records[port] = dict((name, entry.get('value')) for name, entry in settings.items()
                                 if isinstance(entry, dict))
    return records


def record_state(path, delivered, now=None):
    """Adds what was delivered, {port: [(setting, value), ...]}, to the state file."""
    if not delivered:
        return
    stamp = (now or datetime.datetime.now(datetime.timezone.utc)).strftime('%Y-%m-%dT%H:%M:%SZ')
    handle = _lock(path, exclusive=True)
    try:
        state = _read_state(path)
        for port, settings in delivered.items():
            entry = state['printers'].setdefault(port, {})
            for name, value in settings:
                entry[name] = {'value': value, 'applied': stamp}
        directory = os.path.dirname(os.path.abspath(path))
        descriptor, temporary = tempfile.mkstemp(prefix='.state-', dir=directory)
        try:
            with os.fdopen(descriptor, 'w') as out:
                json.dump(state, out, indent=1, sort_keys=True)
                out.write('\n')
            os.chmod(temporary, 0o644)
            os.rename(temporary, path)
        except BaseException:
            if os.path.exists(temporary):
                os.unlink(temporary)
            raise
    finally:
        handle.close()
