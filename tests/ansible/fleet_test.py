#!/usr/bin/env python3
"""The Ansible collection end to end: ansible-playbook runs the README's example playbook (and
the facts and refusal playbooks beside this file) against an inventory of three shops that are
all this computer (connection local). Each shop's printers are virtual printers on its own
127.0.22.x addresses, a pseudo-terminal mapped as COM7 and a fake USB tree; one shop's receipt
printer refuses connections. The test reads the bytes every virtual printer recorded and the
per-host results the modules returned.

Environment: PRINTER_SETTING and VIRTUAL_PRINTER (the built programs), REPOSITORY (the source
tree). No traffic leaves 127.0.0.0/8.
"""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

REPOSITORY = os.environ.get('REPOSITORY') or os.path.abspath(
    os.path.join(os.path.dirname(__file__), '..', '..'))
COLLECTIONS = os.path.join(REPOSITORY, 'ansible')
EXAMPLES = os.path.join(COLLECTIONS, 'examples')
HERE = os.path.dirname(os.path.abspath(__file__))
MODULES = ('printer_tools.fleet.printer_settings', 'printer_tools.fleet.printer_facts')

NETWORK_QUERY = '10 04 13'
RECEIPT_SETTINGS = [('receipt.print-density', 'Level3_Dark'), ('receipt.cutter', 'ON'),
                    ('receipt.character-set', 'GB18030')]
NEW_GATEWAY = '127.0.22.254'
OLD_GATEWAY = '127.0.22.1'
RECEIPT_TASK = 'Receipt printers - density, cutter and code page'
NETWORK_TASK = 'Network printers - the new gateway'
# A bounded wait for a virtual printer to say it is ready (not a timing target).
READY_WAIT_SECONDS = 20


def hex_of(data):
    return ' '.join('%02X' % b for b in data)


def joined(*parts):
    return ' '.join(p for p in parts if p)


class VirtualPrinter(object):
    """One virtual-printer process recording what it receives to its own file."""

    def __init__(self, directory, name, arguments):
        self.record = os.path.join(directory, name + '.bin')
        self.log_path = os.path.join(directory, name + '.log')
        self.arguments = arguments
        self.process = None
        self.first_line = ''
        open(self.record, 'wb').close()
        self.start()

    def start(self):
        log = open(self.log_path, 'w')
        self.process = subprocess.Popen(
            [os.environ['VIRTUAL_PRINTER'], '--record', self.record] + self.arguments,
            stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, close_fds=True)
        log.close()
        deadline = time.monotonic() + READY_WAIT_SECONDS
        while time.monotonic() < deadline:
            with open(self.log_path) as text:
                lines = text.read().splitlines()
            if 'virtual-printer ready' in lines:
                self.first_line = lines[0]
                return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        self.stop()
        with open(self.log_path) as text:
            raise RuntimeError('virtual printer %s did not start:\n%s' % (self.arguments,
                                                                          text.read()))

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(READY_WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None

    def restart(self, arguments):
        self.stop()
        self.arguments = arguments
        self.start()

    def received(self):
        with open(self.record, 'rb') as data:
            return data.read()


class Fleet(unittest.TestCase):
    """One story in order: facts, check mode, the real run, a second run, recorded state."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='fleet-test-')
        cls.printers = {}
        cls.marks = {}
        try:  # unittest does not tear down a class whose setup failed
            cls.start_printers()
            cls.bin = os.path.join(cls.tmp, 'bin')
            os.mkdir(cls.bin)
            os.symlink(os.environ['PRINTER_SETTING'], os.path.join(cls.bin, 'printer-setting'))
            cls.write_inventory()
            cls.expected_receipt = joined(*[cls.dry_run_bytes(n, v)
                                            for n, v in RECEIPT_SETTINGS])
            cls.expected_gateway = cls.dry_run_bytes('network.gateway', NEW_GATEWAY)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        for printer in cls.printers.values():
            printer.stop()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    @classmethod
    def net(cls, address, gateway):
        return '%s,255.255.255.0,%s,02:22:00:00:00:%02x' % (address, gateway,
                                                            int(address.split('.')[-1]))

    @classmethod
    def start_printers(cls):
        def printer(name, arguments):
            cls.printers[name] = VirtualPrinter(cls.tmp, name, arguments)

        cls.usb_tree = os.path.join(cls.tmp, 'usb-shop1')
        # shop1: a USB receipt printer (fake sysfs and /dev tree) and a network printer whose
        # gateway is the old one.
        printer('usb1', ['--usb-tree', cls.usb_tree, '--vid', '0416', '--pid', '5011'])
        printer('net11', ['--tcp', '127.0.22.11:9100', '--net', cls.net('127.0.22.11',
                                                                          OLD_GATEWAY)])
        # shop2: a serial receipt printer that reports status 12, a network printer that
        # already has the new gateway.
        printer('com7', ['--serial', '--status', '12'])
        printer('net21', ['--tcp', '127.0.22.21:9100', '--net', cls.net('127.0.22.21',
                                                                          NEW_GATEWAY)])
        # shop3: its receipt printer 127.0.22.31 refuses (nothing listens there); a network
        # printer with the old gateway.
        printer('net32', ['--tcp', '127.0.22.32:9100', '--net', cls.net('127.0.22.32',
                                                                          OLD_GATEWAY)])
        cls.pty = cls.printers['com7'].first_line.strip()
        if not cls.pty.startswith('/dev/'):
            raise RuntimeError('no pty path from the serial virtual printer: ' + cls.pty)

    @classmethod
    def write_inventory(cls):
        host = {'ansible_connection': 'local', 'ansible_python_interpreter': 'auto_silent',
                'new_gateway': NEW_GATEWAY}
        inventory = {'shops': {'hosts': {
            'shop1': dict(host, receipt_printers=['usb'], network_printers=['tcp:127.0.22.11'],
                          printer_tools_environment={
                              'PRINTER_TOOLS_SYSFS_ROOT': os.path.join(cls.usb_tree, 'sys'),
                              'PRINTER_TOOLS_DEV_ROOT': os.path.join(cls.usb_tree, 'dev')}),
            'shop2': dict(host, receipt_printers=['COM7'], network_printers=['127.0.22.21:9100'],
                          printer_tools_environment={'PRINTER_TOOLS_PORT_MAP': 'COM7=' + cls.pty}),
            'shop3': dict(host, receipt_printers=['tcp:127.0.22.31'],
                          network_printers=['tcp:127.0.22.32']),
        }}}
        cls.inventory = os.path.join(cls.tmp, 'inventory.json')
        with open(cls.inventory, 'w') as out:
            json.dump(inventory, out, indent=1)

    @classmethod
    def dry_run_bytes(cls, setting, value):
        """A setting's bytes as the command-line tool's own dry run prints them."""
        out = subprocess.run([os.environ['PRINTER_SETTING'], 'send', setting, value, '--dry-run'],
                             check=True, capture_output=True, text=True).stdout
        return out.strip()

    @classmethod
    def environment(cls):
        env = dict(os.environ)
        env.update({
            'PATH': cls.bin + os.pathsep + env.get('PATH', ''),
            'ANSIBLE_HOME': os.path.join(cls.tmp, 'ansible-home'),
            'ANSIBLE_LOCAL_TEMP': os.path.join(cls.tmp, 'ansible-local'),
            'ANSIBLE_REMOTE_TEMP': os.path.join(cls.tmp, 'ansible-remote'),
            'ANSIBLE_COLLECTIONS_PATH': COLLECTIONS,
            'ANSIBLE_CALLBACK_PLUGINS': os.path.join(HERE, 'callback_plugins'),
            'ANSIBLE_CALLBACKS_ENABLED': 'result_log',
            'ANSIBLE_NOCOLOR': '1',
            'ANSIBLE_RETRY_FILES_ENABLED': '0',
            'ANSIBLE_CONFIG': os.path.join(cls.tmp, 'no-ansible.cfg'),
        })
        return env

    def playbook(self, playbook, *extra):
        """Runs ansible-playbook; gives its exit status, its output and the task results by
        (host, task)."""
        log = os.path.join(self.tmp, 'results.jsonl')
        if os.path.exists(log):
            os.unlink(log)
        env = self.environment()
        env['FLEET_RESULT_LOG'] = log
        run = subprocess.run(['ansible-playbook', '-i', self.inventory, playbook] + list(extra),
                             cwd=self.tmp, env=env, capture_output=True, text=True)
        results = {}
        if os.path.exists(log):
            with open(log) as lines:
                for line in lines:
                    entry = json.loads(line)
                    results[(entry['host'], entry['task'])] = entry
        return run.returncode, run.stdout + run.stderr, results

    def mark(self):
        """Remembers how much every printer has recorded, to read what came after."""
        self.marks = dict((name, len(p.received())) for name, p in self.printers.items())

    def since_mark(self, name):
        return hex_of(self.printers[name].received()[self.marks.get(name, 0):])

    def assert_outcome(self, results, host, task, outcome, changed):
        entry = results[(host, task)]
        self.assertEqual(outcome, entry['outcome'], json.dumps(entry, indent=1))
        self.assertEqual(changed, entry['result'].get('changed'), json.dumps(entry, indent=1))
        return entry['result']

    def shop_printers(self):
        return os.path.join(EXAMPLES, 'shop-printers.yml')

    # -- the modules' documentation -------------------------------------------------------------

    def test_1_documentation(self):
        for module in MODULES:
            with self.subTest(module=module):
                shown = subprocess.run(['ansible-doc', '-t', 'module', module],
                                       env=self.environment(), capture_output=True, text=True)
                self.assertEqual(0, shown.returncode, shown.stderr)
                for heading in ('OPTIONS', 'EXAMPLES', 'RETURN VALUES', 'ATTRIBUTES'):
                    self.assertIn(heading, shown.stdout)
                data = subprocess.run(['ansible-doc', '--json', '-t', 'module', module],
                                      env=self.environment(), capture_output=True, text=True)
                self.assertEqual(0, data.returncode, data.stderr)
                doc = json.loads(data.stdout)[module]
                self.assertEqual('full', doc['doc']['attributes']['check_mode']['support'])
                self.assertTrue(doc['examples'].strip())
                self.assertTrue(doc['return'])
        settings = subprocess.run(['ansible-doc', '-t', 'module', MODULES[0]],
                                  env=self.environment(), capture_output=True, text=True).stdout
        # The module says which settings are always sent and reported changed.
        self.assertIn('Every other setting is always', ' '.join(settings.split()))
        for playbook in ('shop-printers.yml', 'install.yml'):
            with self.subTest(playbook=playbook):
                check = subprocess.run(
                    ['ansible-playbook', '--syntax-check', '-i',
                     os.path.join(EXAMPLES, 'inventory.yml'), os.path.join(EXAMPLES, playbook)],
                    env=self.environment(), cwd=self.tmp, capture_output=True, text=True)
                self.assertEqual(0, check.returncode, check.stdout + check.stderr)

    # -- facts ----------------------------------------------------------------------------------

    def test_2_facts(self):
        self.mark()
        status, output, results = self.playbook(os.path.join(HERE, 'facts.yml'))
        self.assertEqual(0, status, output)
        facts = dict((host, results[(host, 'Printer facts')]['result']['ansible_facts'])
                     for host in ('shop1', 'shop2', 'shop3'))

        usb = [p for p in facts['shop1']['printer_ports'] if p['kind'] == 'usb']
        self.assertEqual(1, len(usb), facts['shop1'])
        self.assertEqual(('0416', '5011'), (usb[0]['vendor'], usb[0]['product']))
        self.assertTrue(usb[0]['device'].startswith(self.usb_tree), usb[0])
        com7 = [p for p in facts['shop2']['printer_ports'] if p['name'] == 'COM7']
        self.assertEqual([{'name': 'COM7', 'kind': 'serial', 'device': self.pty}], com7)

        cases = [
            ('shop1', 0, {'kind': 'usb', 'error': 'USB and parallel printers cannot be asked '
                                                  'anything'}),
            ('shop1', 1, {'kind': 'network', 'ip': '127.0.22.11', 'mask': '255.255.255.0',
                          'gateway': OLD_GATEWAY, 'mac': '02:22:00:00:00:0B', 'error': None}),
            ('shop2', 0, {'kind': 'serial', 'status': '12', 'error': None}),
            ('shop2', 1, {'kind': 'network', 'ip': '127.0.22.21', 'gateway': NEW_GATEWAY,
                          'mac': '02:22:00:00:00:15', 'error': None}),
            ('shop3', 1, {'kind': 'network', 'ip': '127.0.22.32', 'gateway': OLD_GATEWAY,
                          'error': None}),
        ]
        for host, index, expected in cases:
            with self.subTest(host=host, index=index):
                reading = facts[host]['printer_readings'][index]
                for key, value in expected.items():
                    self.assertEqual(value, reading.get(key), reading)
        refused = facts['shop3']['printer_readings'][0]
        self.assertEqual('network', refused['kind'])
        self.assertIn('127.0.22.31', refused['error'])
        self.assertNotIn('ip', refused)

        # Questions only: the network query to each network printer, the status query on the
        # serial line, nothing to the USB printer.
        for name in ('net11', 'net21', 'net32'):
            self.assertEqual(NETWORK_QUERY, self.since_mark(name), name)
        self.assertEqual('10 04 01', self.since_mark('com7'))
        self.assertEqual('', self.since_mark('usb1'))

    # -- check mode -----------------------------------------------------------------------------

    def test_3_check_mode_sends_no_setting(self):
        self.mark()
        status, output, results = self.playbook(self.shop_printers(), '--check', '--diff')
        self.assertEqual(0, status, output)
        for host in ('shop1', 'shop2', 'shop3'):
            with self.subTest(host=host):
                result = self.assert_outcome(results, host, RECEIPT_TASK, 'ok', True)
                printer = result['printers'][0]
                self.assertTrue(printer['dry_run'])
                self.assertIsNone(printer['delivered'])
                self.assertEqual(self.expected_receipt, printer['bytes'])
                self.assertEqual([n for n, _ in RECEIPT_SETTINGS],
                                 [s['setting'] for s in printer['settings']])
                self.assertEqual([False] * 3, [s['sent'] for s in printer['settings']])

        would = self.assert_outcome(results, 'shop1', NETWORK_TASK, 'ok', True)
        self.assertEqual(self.expected_gateway, would['printers'][0]['bytes'])
        self.assertEqual(OLD_GATEWAY, would['printers'][0]['settings'][0]['current'])
        self.assertEqual([{'before_header': 'tcp:127.0.22.11', 'after_header': 'tcp:127.0.22.11',
                           'before': 'network.gateway = %s\n' % OLD_GATEWAY,
                           'after': 'network.gateway = %s\n' % NEW_GATEWAY}], would['diff'])
        same = self.assert_outcome(results, 'shop2', NETWORK_TASK, 'ok', False)['printers'][0]
        self.assertEqual('', same['bytes'])
        self.assertEqual(('printer', NEW_GATEWAY, False),
                         (same['settings'][0]['compared_with'], same['settings'][0]['current'],
                          same['settings'][0]['changed']))

        # The network printers were asked the network query; no printer got a setting.
        for name in ('net11', 'net21', 'net32'):
            self.assertEqual(NETWORK_QUERY, self.since_mark(name), name)
        for name in ('usb1', 'com7'):
            self.assertEqual('', self.since_mark(name), name)

    # -- the real run ---------------------------------------------------------------------------

    def test_4_apply_reports_each_shop(self):
        self.mark()
        status, output, results = self.playbook(self.shop_printers())
        self.assertEqual(2, status, output)  # a host failed

        for host in ('shop1', 'shop2'):
            with self.subTest(host=host):
                printer = self.assert_outcome(results, host, RECEIPT_TASK, 'ok',
                                              True)['printers'][0]
                self.assertEqual((True, False, self.expected_receipt),
                                 (printer['delivered'], printer['dry_run'], printer['bytes']))
                self.assertEqual([True] * 3, [s['sent'] for s in printer['settings']])
                self.assertEqual([None] * 3, [s['compared_with'] for s in printer['settings']])
        self.assertEqual(self.expected_receipt, self.since_mark('usb1'))
        self.assertEqual(self.expected_receipt, self.since_mark('com7'))

        # shop3's receipt printer refuses: the host fails with the message naming the printer,
        # in the result and in what ansible-playbook shows; its next task does not run.
        failed = self.assert_outcome(results, 'shop3', RECEIPT_TASK, 'failed', False)
        self.assertIn('127.0.22.31', failed['msg'])
        self.assertEqual({'printers': 1, 'changed': 0, 'unchanged': 0, 'failed': 1},
                         failed['summary'])
        self.assertTrue(failed['printers'][0]['failed'])
        self.assertEqual([(False, False)] * 3, [(s['changed'], s['sent'])
                                                for s in failed['printers'][0]['settings']])
        self.assertIn('127.0.22.31', failed['printers'][0]['error']['message'])
        self.assertIn(failed['msg'], output)
        self.assertRegex(output, r'shop3\s*:.*failed=1')
        self.assertNotIn(('shop3', NETWORK_TASK), results)
        self.assertEqual('', self.since_mark('net32'))

        # The gateway went to the printer that had the old one, after its network query; the
        # printer that reports the new gateway was only asked.
        sent = self.assert_outcome(results, 'shop1', NETWORK_TASK, 'ok', True)['printers'][0]
        self.assertEqual(self.expected_gateway, sent['bytes'])
        self.assertEqual(joined(NETWORK_QUERY, self.expected_gateway), self.since_mark('net11'))
        self.assert_outcome(results, 'shop2', NETWORK_TASK, 'ok', False)
        self.assertEqual(NETWORK_QUERY, self.since_mark('net21'))

    def test_5_second_run_network_unchanged_others_sent(self):
        # The printer now reports the gateway it was given.
        self.printers['net11'].restart(['--tcp', '127.0.22.11:9100',
                                        '--net', self.net('127.0.22.11', NEW_GATEWAY)])
        self.mark()
        status, output, results = self.playbook(self.shop_printers())
        self.assertEqual(2, status, output)
        for host, name in (('shop1', 'net11'), ('shop2', 'net21')):
            with self.subTest(host=host):
                entry = self.assert_outcome(results, host, NETWORK_TASK, 'ok', False)
                setting = entry['printers'][0]['settings'][0]
                self.assertEqual(('printer', False, False),
                                 (setting['compared_with'], setting['changed'], setting['sent']))
                self.assertEqual(NETWORK_QUERY, self.since_mark(name))
        # Settings the printers cannot report are sent again and reported changed.
        for host, name in (('shop1', 'usb1'), ('shop2', 'com7')):
            with self.subTest(host=host):
                self.assert_outcome(results, host, RECEIPT_TASK, 'ok', True)
                self.assertEqual(self.expected_receipt, self.since_mark(name))

    def test_6_recorded_state(self):
        state = os.path.join(self.tmp, 'state', 'applied.json')
        record = '-e', 'printer_tools_state_file=' + state
        self.mark()
        status, output, results = self.playbook(self.shop_printers(), *record)
        self.assertEqual(2, status, output)
        for host in ('shop1', 'shop2'):
            entry = self.assert_outcome(results, host, RECEIPT_TASK, 'ok', True)
            self.assertEqual(['the state file has no record of this setting'] * 3,
                             [s['reason'] for s in entry['printers'][0]['settings']])
        with open(state) as text:
            recorded = json.load(text)['printers']
        # Both shops (two forks on this one computer) wrote to the one file. The failed printer
        # has no record, nor have the network printers: they already report the gateway, so
        # nothing was sent to them.
        self.assertEqual(['COM7', 'usb'], sorted(recorded))
        self.assertEqual(dict(RECEIPT_SETTINGS),
                         dict((k, v['value']) for k, v in recorded['usb'].items()))

        self.mark()
        status, output, results = self.playbook(self.shop_printers(), *record)
        self.assertEqual(2, status, output)
        for host, name in (('shop1', 'usb1'), ('shop2', 'com7')):
            with self.subTest(host=host):
                entry = self.assert_outcome(results, host, RECEIPT_TASK, 'ok', False)
                settings = entry['printers'][0]['settings']
                self.assertEqual(['state_file'] * 3, [s['compared_with'] for s in settings])
                self.assertEqual('', self.since_mark(name))
        self.assert_outcome(results, 'shop3', RECEIPT_TASK, 'failed', False)

        # A value other than the recorded one is sent, and only that one.
        self.mark()
        status, output, results = self.playbook(
            os.path.join(HERE, 'one_setting.yml'), *record, '-e', 'value=Level1_Light',
            '--limit', 'shop1')
        self.assertEqual(0, status, output)
        entry = self.assert_outcome(results, 'shop1', 'One setting', 'ok', True)
        self.assertEqual('Level3_Dark', entry['printers'][0]['settings'][0]['current'])
        self.assertEqual(self.dry_run_bytes('receipt.print-density', 'Level1_Light'),
                         self.since_mark('usb1'))

    # -- refusals -------------------------------------------------------------------------------

    def test_7_refusals_send_nothing(self):
        self.mark()
        status, output, results = self.playbook(os.path.join(HERE, 'refusals.yml'),
                                                '--limit', 'shop1')
        self.assertEqual(0, status, output)
        cases = [
            ('A value the printer has no choice for', 'Level9'),
            ('An unknown setting', 'receipt.no-such-setting'),
            ('One address for two printers', 'network.ip must differ from printer to printer'),
            ('A printer named twice', 'is the printer of printers[0] again'),
            ('Not a port', '"lpt7" is not a port'),
            ('A profile that does not exist', 'missing.profile'),
        ]
        for task, words in cases:
            with self.subTest(task=task):
                entry = results[('shop1', task)]
                self.assertEqual('failed', entry['outcome'], entry)
                self.assertIn(words, entry['result']['msg'])
                self.assertFalse(entry['result'].get('changed'))
        for name in self.printers:
            self.assertEqual('', self.since_mark(name), name)


if __name__ == '__main__':
    unittest.main(verbosity=2)
