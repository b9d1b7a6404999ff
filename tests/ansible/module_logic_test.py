#!/usr/bin/env python3
"""The pure logic of the collection's modules: port names, comparing network values, the
values YAML hands over, merging a printer's own settings, judging each setting, refused inputs
and the state file of the recorded-state mode (also written by several processes at once)."""

import json
import multiprocessing
import os
import shutil
import sys
import tempfile
import unittest

REPOSITORY = os.environ.get('REPOSITORY') or os.path.abspath(
    os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(REPOSITORY, 'ansible'))

from ansible_collections.printer_tools.fleet.plugins.module_utils import (  # noqa: E402
    printer_setting as ps)
from ansible_collections.printer_tools.fleet.plugins.modules import (  # noqa: E402
    printer_settings as mod)


class PortNames(unittest.TestCase):
    def test_canonical_ports(self):
        cases = [
            ('usb', 'usb'), ('USB', 'usb'), ('COM3', 'COM3'), ('com12', 'COM12'),
            ('lpt1', 'lpt1'), ('LPT2', 'lpt2'),
            ('tcp:127.0.22.5', 'tcp:127.0.22.5:9100'),
            ('TCP:127.0.22.5:9101', 'tcp:127.0.22.5:9101'),
            ('127.0.22.5', 'tcp:127.0.22.5:9100'), ('127.0.22.5:9100', 'tcp:127.0.22.5:9100'),
            ('tcp:till-printer.shop:9100', 'tcp:till-printer.shop:9100'),
            # refused: no such port, a bare host name, a port number out of range, spaces
            ('lpt3', None), ('COM0', None), ('till-printer', None), ('tcp:127.0.22.5:0', None),
            ('tcp:127.0.22.5:65536', None), ('tcp:', None), ('', None), ('CO M3', None),
            (None, None), (7, None),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(expected, ps.canonical_port(text))

    def test_kinds(self):
        cases = [('usb', 'usb'), ('COM3', 'serial'), ('lpt2', 'parallel'),
                 ('127.0.22.5', 'network'), ('nonsense port', None)]
        for port, kind in cases:
            with self.subTest(port=port):
                self.assertEqual(kind, ps.port_kind(port))
        self.assertTrue(ps.is_network_port('tcp:127.0.22.5'))
        self.assertFalse(ps.is_network_port('COM3'))
        self.assertTrue(ps.is_serial_port('com3'))


class Values(unittest.TestCase):
    def test_network_values(self):
        cases = [
            ('gateway', '127.0.22.254', '127.0.22.254', True),
            ('gateway', '127.0.22.254', '127.0.22.1', False),
            ('ip', ' 127.0.22.5', '127.0.22.5', True),
            ('mask', '255.255.255.0', '255.255.0.0', False),
            ('mac', '02:00:00:0a:fd:09', '02:00:00:0A:FD:09', True),
            ('mac', '02-00-00-0A-FD-09', '02:00:00:0A:FD:09', True),
            ('mac', '02:00:00:0A:FD:08', '02:00:00:0A:FD:09', False),
            ('mac', '02:00:00:0A:FD', '02:00:00:0A:FD', False),  # not a MAC: never "equal"
            ('ip', None, '127.0.22.5', False),
            ('ip', '127.0.22.5', None, False),
        ]
        for field, wanted, reported, same in cases:
            with self.subTest(field=field, wanted=wanted, reported=reported):
                self.assertEqual(same, ps.same_network_value(field, wanted, reported))

    def test_value_texts(self):
        cases = [(True, 'ON'), (False, 'OFF'), (12, '12'), (3.94, '3.94'),
                 ('Level3_Dark', 'Level3_Dark'), (None, None), ([1], None)]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(text, ps.value_text(value))

    def test_error_texts(self):
        self.assertEqual('', ps.error_text(None))
        self.assertEqual('COM3: busy', ps.error_text({'message': 'COM3: busy', 'details': ''}))
        self.assertEqual('COM3: busy (close the other program)',
                         ps.error_text({'message': 'COM3: busy',
                                        'details': 'close the other program'}))


class Inputs(unittest.TestCase):
    def test_settings_forms(self):
        self.assertEqual([('receipt.cutter', 'ON'), ('label.density', '12')],
                         mod.setting_entries({'receipt.cutter': True, 'label.density': 12}, 's'))
        self.assertEqual([('receipt.cutter', 'OFF')],
                         mod.setting_entries([{'setting': 'receipt.cutter', 'value': 'OFF'}], 's'))
        self.assertEqual([], mod.setting_entries(None, 's'))

    def test_refused_settings(self):
        cases = [
            ('receipt.cutter', 'settings are a dictionary or a list'),
            ([{'setting': 'receipt.cutter'}], 'holds dictionaries with "setting" and "value"'),
            ([{'setting': 'a', 'value': 1}, {'setting': 'a', 'value': 2}], 'a is given twice'),
            ({'receipt.cutter': None}, 'receipt.cutter has no value'),
            ({'': 'ON'}, 'a setting without a name'),
        ]
        for raw, words in cases:
            with self.subTest(raw=raw):
                with self.assertRaises(mod.Refusal) as refused:
                    mod.setting_entries(raw, 'settings')
                self.assertIn(words, str(refused.exception))

    def test_printers(self):
        printers = mod.printer_entries(['usb', {'port': '127.0.22.5',
                                                'settings': {'network.ip': '127.0.22.6'}}])
        self.assertEqual([('usb', 'usb', []),
                          ('127.0.22.5', 'tcp:127.0.22.5:9100', [('network.ip', '127.0.22.6')])],
                         printers)
        cases = [
            (['tcp:127.0.22.5', '127.0.22.5:9100'], 'is the printer of printers[0] again'),
            (['usb', 'USB'], 'is the printer of printers[0] again'),
            (['lpt9'], '"lpt9" is not a port'),
            ([{'settings': {}}], 'a printer is a port, or a dictionary'),
            ([{'port': 'usb', 'values': {}}], 'a printer is a port, or a dictionary'),
            ([], 'name at least one printer'),
        ]
        for raw, words in cases:
            with self.subTest(raw=raw):
                with self.assertRaises(mod.Refusal) as refused:
                    mod.printer_entries(raw)
                self.assertIn(words, str(refused.exception))

    def test_own_values_replace_common_ones(self):
        common = [('network.mask', '255.255.255.0'), ('network.gateway', '127.0.22.1')]
        own = [('network.ip', '127.0.22.9'), ('network.gateway', '127.0.22.254')]
        self.assertEqual([('network.mask', '255.255.255.0'), ('network.gateway', '127.0.22.254'),
                          ('network.ip', '127.0.22.9')], mod.merged(common, own))


READING = {'ip': '127.0.22.5', 'mask': '255.255.255.0', 'gateway': '127.0.22.1',
           'mac': '02:22:00:00:00:05'}


class Judging(unittest.TestCase):
    def test_cases(self):
        # (setting, value, network reading, records) -> (changed, compared_with, current, reason)
        cases = [
            ('network.gateway', '127.0.22.1', READING, None,
             (False, 'printer', '127.0.22.1', mod.REASON_SAME_AS_PRINTER)),
            ('network.gateway', '127.0.22.254', READING, None,
             (True, 'printer', '127.0.22.1', mod.REASON_DIFFERS_FROM_PRINTER)),
            ('network.mac', '02-22-00-00-00-05', READING, None,
             (False, 'printer', '02:22:00:00:00:05', mod.REASON_SAME_AS_PRINTER)),
            # the printer's answer beats the record
            ('network.gateway', '127.0.22.254', READING, {'network.gateway': '127.0.22.254'},
             (True, 'printer', '127.0.22.1', mod.REASON_DIFFERS_FROM_PRINTER)),
            ('network.gateway', '127.0.22.254', None, None,
             (True, None, None, mod.REASON_NO_ANSWER)),
            ('network.gateway', '127.0.22.254', None, {'network.gateway': '127.0.22.254'},
             (False, 'state_file', '127.0.22.254', mod.REASON_SAME_AS_RECORD)),
            ('receipt.cutter', 'ON', READING, None, (True, None, None, mod.REASON_NOT_READABLE)),
            ('receipt.cutter', 'ON', None, {}, (True, None, None, mod.REASON_NOT_RECORDED)),
            ('receipt.cutter', 'ON', None, {'receipt.cutter': 'ON'},
             (False, 'state_file', 'ON', mod.REASON_SAME_AS_RECORD)),
            ('receipt.cutter', 'ON', None, {'receipt.cutter': 'OFF'},
             (True, 'state_file', 'OFF', mod.REASON_DIFFERS_FROM_RECORD)),
        ]
        for name, value, reading, records, expected in cases:
            with self.subTest(name=name, value=value, reading=reading, records=records):
                entry = mod.PrinterRun.judge(name, value, reading, records)
                self.assertEqual(expected, (entry['changed'], entry['compared_with'],
                                            entry['current'], entry['reason']))


def _record_one(path, index, start):
    start.wait(30)
    ps.record_state(path, {'COM%d' % (index + 1): [('receipt.cutter', 'ON'),
                                                   ('receipt.buzzer', str(index))]})


class StateFile(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix='state-file-test-')
        self.path = os.path.join(self.tmp, 'records', 'applied.json')

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_missing_file_is_empty_and_records_accumulate(self):
        self.assertEqual({}, ps.load_state(self.path))
        ps.record_state(self.path, {'usb': [('receipt.cutter', 'ON')]})
        ps.record_state(self.path, {'usb': [('receipt.buzzer', 'OFF'), ('receipt.cutter', 'OFF')],
                                    'tcp:127.0.22.5:9100': [('network.ip', '127.0.22.6')]})
        self.assertEqual({'usb': {'receipt.cutter': 'OFF', 'receipt.buzzer': 'OFF'},
                          'tcp:127.0.22.5:9100': {'network.ip': '127.0.22.6'}},
                         ps.load_state(self.path))
        with open(self.path) as text:
            self.assertEqual(ps.STATE_FILE_VERSION, json.load(text)['version'])

    def test_other_files_are_refused(self):
        os.makedirs(os.path.dirname(self.path))
        for content in ('{"printers": {}}', '[]', '{"version": 2, "printers": {}}'):
            with self.subTest(content=content):
                with open(self.path, 'w') as out:
                    out.write(content)
                with self.assertRaises(ValueError):
                    ps.load_state(self.path)
                with self.assertRaises(ValueError):
                    ps.record_state(self.path, {'usb': [('receipt.cutter', 'ON')]})
                with open(self.path) as text:
                    self.assertEqual(content, text.read())

    def test_writers_at_once_lose_nothing(self):
        # Writers that start together, into a folder that none of them has made yet: every record
        # gets in, and no writer fails because another made the folder first. Several rounds, as
        # the writers meet at the folder only now and then.
        writers = 12
        context = multiprocessing.get_context('fork')
        for round_number in range(6):
            path = os.path.join(self.tmp, 'round%d' % round_number, 'records', 'applied.json')
            start = context.Barrier(writers)
            processes = [context.Process(target=_record_one, args=(path, i, start))
                         for i in range(writers)]
            for process in processes:
                process.start()
            for process in processes:
                process.join(60)
            self.assertEqual([0] * writers, [process.exitcode for process in processes])
            records = ps.load_state(path)
            self.assertEqual(sorted('COM%d' % (i + 1) for i in range(writers)), sorted(records))
            for i in range(writers):
                self.assertEqual({'receipt.cutter': 'ON', 'receipt.buzzer': str(i)},
                                 records['COM%d' % (i + 1)])


if __name__ == '__main__':
    unittest.main(verbosity=2)
