#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_settings
short_description: Apply settings to the thermal printers of a managed host
version_added: "1.0.0"
description:
  - Sends settings to one or more receipt or label printers reachable from the managed host,
    through the C(printer-setting) command-line tool of the thermal-printer-tools package
    installed there, and reports for each printer and each setting what was sent.
  - The settings are those of C(printer-setting send --list), with the same names and values
    (receipt, label, Bluetooth and wired network settings), given in I(settings) or in a
    profile file on the managed host (I(profile)).
  - Each printer gets one C(printer-setting apply --port PORT --json) run; printers are
    configured one after the other, and a printer that fails does not stop the others.
  - B(What changed is reported honestly.) A network printer (C(tcp:HOST[:PORT])) is asked
    first for its IP address, mask, gateway and MAC address (C(printer-setting query-network)).
    A setting among C(network.ip), C(network.mask), C(network.gateway) and C(network.mac) whose
    value the printer already reports is not sent and is reported unchanged.
  - B(Every other setting is always sent and reported changed.) Printers cannot report their
    density, cutter, character set, Bluetooth name or any other setting, so there is nothing to
    compare with; the same holds for network settings of a printer that does not answer the
    network query, and for every setting of a USB, serial or parallel printer.
  - To report such settings unchanged on later runs, opt into the recorded-state mode with
    I(state_file); see there.
  - In check mode nothing is written to any printer. The settings go through
    C(printer-setting apply --dry-run), which checks every value and returns the bytes that
    would be sent. Network printers are still asked the network query (a read) so that the
    prediction of C(changed) is right.
author:
  - Thermal printer tools developers
requirements:
  - The thermal-printer-tools package (its C(printer-setting) tool) on the managed host.
options:
  printers:
    description:
      - The printers to configure, each a port as the managed host reaches it. C(usb) (the
        first supported USB printer), C(COMn) (serial, 9600 baud), C(lpt1) or C(lpt2)
        (parallel), or C(tcp:HOST[:PORT]) (raw TCP, port 9100 unless given; a bare IPv4
        address C(A.B.C.D[:PORT]) is taken as TCP too).
      - An entry may instead be a dictionary with C(port) and C(settings), the printer's own
        settings (in the form of I(settings)). They are added to the common ones, and a
        printer's own value replaces the common value of the same setting. Use this for the
        settings that differ from printer to printer, such as C(network.ip) and C(network.mac).
      - A printer named twice (in any spelling of its port) is refused.
    type: list
    elements: raw
    required: true
  settings:
    description:
      - The settings every printer of I(printers) gets, in order, as a dictionary of setting
        name to value, or as a list of dictionaries with C(setting) and C(value).
      - A list setting takes one of its choices, in any case where no two choices differ only
        by case; a typed setting takes a value as C(printer-setting send --list) describes.
        Numbers are taken as written.
      - YAML reads unquoted C(ON), C(OFF), C(yes) and C(no) as truth values; this module sends
        a true value as C(ON) and a false one as C(OFF). Quote the value to be sure.
      - A setting whose value must differ from printer to printer (an address) is refused here
        when there is more than one printer; give it in the printer's own entry.
    type: raw
  profile:
    description:
      - A profile file on the managed host, in either form C(printer-setting apply) reads
        (C(NAME = VALUE) lines, or a JSON array of C(setting) and C(value) objects), instead of
        I(settings). Copy it there first, for example with M(ansible.builtin.copy).
    type: path
  state_file:
    description:
      - Opts into the recorded-state mode. The file (on the managed host; it is created with
        its folder when missing) records, for each printer, the value of every setting last
        delivered to it by this module.
      - With it, a setting whose recorded value is the one wanted is not sent and is reported
        unchanged. Network settings a printer reports are still compared with the printer
        itself first.
      - The record only knows what this module sent. A printer reset by hand, replaced, or set
        by another program is not noticed; remove its entry from the file, or run once without
        I(state_file), to send everything again.
      - The file is locked while read and written, so several plays on one computer may share
        it. It is never written in check mode.
    type: path
  executable:
    description:
      - The C(printer-setting) program to run, a name looked up in the C(PATH) or a path.
    type: str
    default: printer-setting
notes:
  - Environment variables of C(printer-setting), such as C(PRINTER_TOOLS_PORT_MAP) to map
    C(COMn) names to devices, can be given with the task's C(environment) keyword.
  - Writing to a USB, serial or parallel printer needs a user in the C(lp) or C(dialout)
    group, or C(become).
attributes:
  check_mode:
    support: full
  diff_mode:
    support: partial
    details: Shows, for each printer, the settings that would be sent, with the value the
      printer reported or that the state file recorded where either is known.
  platform:
    platforms: posix
extends_documentation_fragment:
  - ansible.builtin.action_common_attributes
seealso:
  - module: printer_tools.fleet.printer_facts
'''

EXAMPLES = r'''
- name: Density, cutter and code page of every shop's receipt printer
  printer_tools.fleet.printer_settings:
    printers:
      - usb
    settings:
      receipt.print-density: Level3_Dark
      receipt.cutter: "ON"
      receipt.character-set: GB18030

- name: The new gateway of every network printer (sent only where it differs)
  printer_tools.fleet.printer_settings:
    printers: "{{ network_printers }}"
    settings:
      network.gateway: 10.12.0.254

- name: Give two network printers their own addresses
  printer_tools.fleet.printer_settings:
    printers:
      - port: tcp:10.12.0.50
        settings:
          network.ip: 10.12.0.60
          network.mac: "02:00:00:00:01:60"
      - port: tcp:10.12.0.51
        settings:
          network.ip: 10.12.0.61
          network.mac: "02:00:00:00:01:61"
    settings:
      network.mask: 255.255.255.0

- name: A profile file, remembering what was applied so that a second run sends nothing
  printer_tools.fleet.printer_settings:
    printers: [COM3]
    profile: /etc/thermal-printers/till.profile
    state_file: /var/lib/thermal-printers/applied.json
  environment:
    PRINTER_TOOLS_PORT_MAP: COM3=/dev/ttyUSB0

- name: See the bytes every printer would get, without sending them
  printer_tools.fleet.printer_settings:
    printers: [usb, tcp:10.12.0.50]
    settings:
      receipt.buzzer: "OFF"
  check_mode: true
  register: planned
'''

RETURN = r'''
changed:
  description: Whether any printer got (in check mode, would get) at least one setting.
  returned: always
  type: bool
failed:
  description: Whether any printer could not be configured; the others are configured all the
    same.
  returned: always
  type: bool
msg:
  description: A summary, naming every printer that failed with the reason.
  returned: always
  type: str
  sample: "tcp:10.12.0.50: connection timed out or refused"
summary:
  description: Counts over I(printers).
  returned: always
  type: dict
  sample: {"printers": 2, "changed": 1, "unchanged": 0, "failed": 1}
printers:
  description: One entry per printer, in the order of I(printers).
  returned: always
  type: list
  elements: dict
  contains:
    port:
      description: The port as given.
      type: str
      sample: tcp:10.12.0.50
    changed:
      description: Whether settings were sent (in check mode, would be sent) and the printer
        took them.
      type: bool
    failed:
      description: Whether the printer could not be configured.
      type: bool
    msg:
      description: What happened to the printer, in one line; for a failure the message and
        the details (device, reason and fix) printer-setting gave.
      type: str
      sample: "COM3: permission denied (/dev/ttyUSB0: add the user to the dialout group)"
    error:
      description: The failure as printer-setting reported it, or null.
      type: dict
      sample: {"message": "tcp:10.12.0.50: connection timed out or refused", "details": ""}
    delivered:
      description: Whether every byte went out and the printer took it; null when nothing was
        sent (nothing to send, or check mode).
      type: bool
    dry_run:
      description: True in check mode, where C(bytes) are the bytes that would be sent.
      type: bool
    bytes:
      description: Every byte sent (or, in check mode, that would be sent) to the printer, in
        hexadecimal; empty when there was nothing to send.
      type: str
      sample: "1B 4E 07 03 1B 4E 06 01"
    network:
      description: What a network printer reported before anything was sent (C(ip), C(mask),
        C(gateway), C(mac)); null when it was not asked or did not answer.
      type: dict
      sample: {"ip": "10.12.0.50", "mask": "255.255.255.0", "gateway": "10.12.0.1",
               "mac": "02:03:04:0A:FD:09"}
    network_query_error:
      description: Why a network printer's settings could not be compared with what it
        reports (it did not answer the network query); they are then sent.
      returned: when a network printer did not answer the network query
      type: str
      sample: "tcp:10.12.0.50:9100: the printer did not answer the network query (0 of 18 bytes)"
    settings:
      description: One entry per setting of the printer, in the order they are given.
      type: list
      elements: dict
      contains:
        setting:
          description: The setting's name.
          type: str
          sample: network.gateway
        value:
          description: The value wanted, as printer-setting spells it.
          type: str
          sample: 10.12.0.254
        changed:
          description: Whether the setting was sent and the printer took it (in check mode,
            whether it would be sent); false on a printer that failed.
          type: bool
        sent:
          description: Whether the setting went to the printer in this run (never in check
            mode).
          type: bool
        bytes:
          description: The setting's bytes in hexadecimal.
          type: str
          sample: "1F 1B 1D 02 0A 0C 00 FE"
        compared_with:
          description: What the wanted value was compared with; C(printer) (the network
            query), C(state_file) (the recorded-state mode), or null when nothing could be
            compared and the setting is always sent.
          type: str
        current:
          description: The value the printer reported or the state file recorded, or null.
          type: str
        reason:
          description: Why the setting was or was not sent.
          type: str
          sample: the printer cannot report this setting, so it is always sent
'''

from ansible.module_utils.basic import AnsibleModule

from ansible_collections.printer_tools.fleet.plugins.module_utils.printer_setting import (
    READABLE_NETWORK_SETTINGS, EXIT_SUCCESS, PrinterSetting, canonical_port, error_text,
    is_network_port, load_state, network_reading, only_printer, record_state,
    same_network_value, value_text)

REASON_SAME_AS_PRINTER = 'the printer reports this value'
REASON_DIFFERS_FROM_PRINTER = 'the printer reports another value'
REASON_SAME_AS_RECORD = 'the state file records this value as applied'
REASON_DIFFERS_FROM_RECORD = 'the state file records another value'
REASON_NOT_RECORDED = 'the state file has no record of this setting'
REASON_NOT_READABLE = 'the printer cannot report this setting, so it is always sent'
REASON_NO_ANSWER = 'the printer did not answer the network query, so it is always sent'


class Refusal(Exception):
    """An input refused before any printer is touched."""


def setting_entries(raw, where):
    """[(name, value text)] from a dictionary or a list of {setting, value} dictionaries."""
    if raw is None:
        return []
    if isinstance(raw, dict):
        pairs = list(raw.items())
    elif isinstance(raw, list):
        pairs = []
        for item in raw:
            if not isinstance(item, dict) or set(item) != set(['setting', 'value']):
                raise Refusal('%s: a list of settings holds dictionaries with "setting" and '
                              '"value" only' % where)
            pairs.append((item['setting'], item['value']))
    else:
        raise Refusal('%s: settings are a dictionary or a list' % where)
    entries = []
    seen = set()
    for name, value in pairs:
        text = value_text(value)
        if not isinstance(name, str) or not name:
            raise Refusal('%s: a setting without a name' % where)
        if text is None:
            raise Refusal('%s: %s has no value (a text or a number)' % (where, name))
        if name in seen:
            raise Refusal('%s: %s is given twice' % (where, name))
        seen.add(name)
        entries.append((name, text))
    return entries


def printer_entries(raw_printers):
    """[(port as given, canonical port, own entries)]; refuses wrong and repeated printers."""
    printers = []
    seen = {}
    for index, item in enumerate(raw_printers):
        where = 'printers[%d]' % index
        if isinstance(item, dict):
            unknown = set(item) - set(['port', 'settings'])
            if unknown or 'port' not in item:
                raise Refusal('%s: a printer is a port, or a dictionary with "port" and '
                              '"settings"' % where)
            port, own = item['port'], setting_entries(item.get('settings'), where)
        else:
            port, own = item, []
        canonical = canonical_port(port)
        if canonical is None:
            raise Refusal('%s: "%s" is not a port (usb, COMn, lpt1, lpt2 or tcp:HOST[:PORT])'
                          % (where, port))
        if canonical in seen:
            raise Refusal('%s: %s is the printer of printers[%d] again' % (where, port,
                                                                          seen[canonical]))
        seen[canonical] = index
        printers.append((port, canonical, own))
    if not printers:
        raise Refusal('printers: name at least one printer')
    return printers


def merged(common, own):
    """The common settings with the printer's own values replacing them, then its own others."""
    own_values = dict(own)
    entries = [(name, own_values.pop(name, value)) for name, value in common]
    return entries + [(name, value) for name, value in own if name in own_values]


def planned_settings(answer):
    """[(name, value, bytes)] of a dry run's one printer, or None."""
    printer = only_printer(answer)
    if printer is None or answer.rc != EXIT_SUCCESS or not isinstance(printer.get('settings'),
                                                                       list):
        return None
    planned = []
    for entry in printer['settings']:
        if not isinstance(entry, dict) or not isinstance(entry.get('setting'), str):
            return None
        planned.append((entry['setting'], str(entry.get('value', '')), entry.get('bytes', '')))
    return planned


def tool_failure(answer, what):
    printer = only_printer(answer)
    if printer is not None and printer.get('error'):
        return printer['error'], error_text(printer['error'])
    problem = answer.problem or 'printer-setting %s did not succeed' % what
    return {'message': problem, 'details': ''}, problem


class PrinterRun(object):
    """Configures one printer: plans with a dry run, compares, then sends what differs."""

    def __init__(self, tool, check_mode, records):
        self.tool = tool
        self.check_mode = check_mode
        self.records = records

    def failed(self, result, error, message):
        # Nothing counts as changed on a printer that did not take its settings.
        for entry in result['settings']:
            entry['changed'] = False
        result.update(failed=True, changed=False, error=error, msg=message)
        return result

    def run(self, port, canonical, entries):
        result = {'port': port, 'changed': False, 'failed': False, 'msg': '', 'error': None,
                  'delivered': None, 'dry_run': self.check_mode, 'bytes': '', 'network': None,
                  'settings': []}
        plan_answer = self.tool.apply(canonical, entries, dry_run=True)
        plan = planned_settings(plan_answer)
        if plan is None:
            error, message = tool_failure(plan_answer, 'apply --dry-run')
            return self.failed(result, error, message)

        reading, no_answer = None, ''
        if is_network_port(canonical) and any(name in READABLE_NETWORK_SETTINGS
                                              for name, _, _ in plan):
            query = self.tool.query_network(canonical)
            reading = network_reading(query)
            if reading is None:
                no_answer = tool_failure(query, 'query-network')[1]
        result['network'] = reading
        recorded = self.records.get(canonical, {}) if self.records is not None else None

        to_send = []
        for name, value, planned_bytes in plan:
            entry = self.judge(name, value, reading, recorded)
            entry['bytes'] = planned_bytes if entry['changed'] else ''
            if entry['changed']:
                to_send.append((name, value))
            result['settings'].append(entry)
        if no_answer:
            result['network_query_error'] = no_answer

        if not to_send:
            result['msg'] = 'nothing to send: every setting is as wanted'
            return result
        if self.check_mode and len(to_send) == len(plan):
            sent_answer = plan_answer
        else:
            sent_answer = self.tool.apply(canonical, to_send, dry_run=self.check_mode)
        printer = only_printer(sent_answer)
        if printer is None or sent_answer.rc != EXIT_SUCCESS or (
                not self.check_mode and printer.get('delivered') is not True):
            error, message = tool_failure(sent_answer, 'apply')
            if printer is not None:
                result['delivered'] = printer.get('delivered')
                result['bytes'] = printer.get('bytes', '')
            return self.failed(result, error, message)

        sent_bytes = dict((e.get('setting'), e.get('bytes', ''))
                          for e in printer.get('settings') or [] if isinstance(e, dict))
        for entry in result['settings']:
            if entry['changed']:
                entry['bytes'] = sent_bytes.get(entry['setting'], entry['bytes'])
                entry['sent'] = not self.check_mode
        result['bytes'] = printer.get('bytes', '')
        result['changed'] = True
        if self.check_mode:
            result['msg'] = '%d of %d settings would be sent' % (len(to_send), len(plan))
        else:
            result['delivered'] = True
            result['msg'] = '%d of %d settings sent' % (len(to_send), len(plan))
        result['sent_settings'] = to_send
        return result

    @staticmethod
    def judge(name, value, reading, recorded):
        entry = {'setting': name, 'value': value, 'changed': True, 'sent': False,
                 'compared_with': None, 'current': None, 'reason': REASON_NOT_READABLE}
        field = READABLE_NETWORK_SETTINGS.get(name)
        if field is not None and reading is not None:
            same = same_network_value(field, value, reading[field])
            entry.update(compared_with='printer', current=reading[field], changed=not same,
                         reason=REASON_SAME_AS_PRINTER if same else REASON_DIFFERS_FROM_PRINTER)
            return entry
        if recorded is not None:
            if name not in recorded:
                entry['reason'] = REASON_NOT_RECORDED
            else:
                same = recorded[name] == value
                entry.update(compared_with='state_file', current=recorded[name], changed=not same,
                             reason=REASON_SAME_AS_RECORD if same else REASON_DIFFERS_FROM_RECORD)
            return entry
        if field is not None:
            entry['reason'] = REASON_NO_ANSWER
        return entry


def per_printer_names(tool):
    """The settings whose value must differ from printer to printer."""
    answer = tool.catalogue()
    settings = answer.document.get('settings') if answer.document else None
    if answer.rc != EXIT_SUCCESS or not isinstance(settings, list):
        raise Refusal(answer.problem or 'printer-setting send --list gave no list of settings')
    return set(s.get('name') for s in settings if isinstance(s, dict) and s.get('per_printer'))


def profile_entries(tool, path, port):
    """The settings of a profile file, as the tool reads it (a dry run, which sends nothing)."""
    answer = tool.apply(port, profile_path=path, dry_run=True)
    plan = planned_settings(answer)
    if plan is None:
        raise Refusal('profile %s: %s' % (path, tool_failure(answer, 'apply --dry-run')[1]))
    return [(name, value) for name, value, _ in plan]


def diff_of(result):
    before, after = [], []
    for entry in result['settings']:
        if entry['changed']:
            current = entry['current'] if entry['current'] is not None else '(not known)'
            before.append('%s = %s\n' % (entry['setting'], current))
            after.append('%s = %s\n' % (entry['setting'], entry['value']))
    return {'before_header': result['port'], 'after_header': result['port'],
            'before': ''.join(before), 'after': ''.join(after)}


def main():
    module = AnsibleModule(
        argument_spec=dict(
            printers=dict(type='list', elements='raw', required=True),
            settings=dict(type='raw'),
            profile=dict(type='path'),
            state_file=dict(type='path'),
            executable=dict(type='str', default='printer-setting'),
        ),
        mutually_exclusive=[('settings', 'profile')],
        supports_check_mode=True,
    )
    params = module.params
    executable = params['executable']
    if '/' not in executable:
        executable = module.get_bin_path(executable)
        if executable is None:
            module.fail_json(msg='%s was not found on the managed host: install the '
                                 'thermal-printer-tools package' % params['executable'])
    tool = PrinterSetting(module, executable)

    try:
        printers = printer_entries(params['printers'])
        if params['profile'] is not None:
            common = profile_entries(tool, params['profile'], printers[0][1])
        else:
            common = setting_entries(params['settings'], 'settings')
        if len(printers) > 1 and common:
            shared = sorted(per_printer_names(tool).intersection(name for name, _ in common))
            if shared:
                raise Refusal('%s must differ from printer to printer: give it in each '
                              "printer's own settings" % ', '.join(shared))
        for port, _, own in printers:
            if not common and not own:
                raise Refusal('%s: no setting to apply' % port)
        records = load_state(params['state_file']) if params['state_file'] else None
    except Refusal as refusal:
        module.fail_json(msg=str(refusal))
    except (ValueError, IOError, OSError) as problem:
        module.fail_json(msg='state file: %s' % problem)

    runner = PrinterRun(tool, module.check_mode, records)
    results = [runner.run(port, canonical, merged(common, own))
               for port, canonical, own in printers]

    delivered = {}
    for (_, canonical, _), result in zip(printers, results):
        sent = result.pop('sent_settings', None)
        if sent and not module.check_mode:
            delivered[canonical] = sent
    record_problem = ''
    if params['state_file'] and delivered:
        try:
            record_state(params['state_file'], delivered)
        except (ValueError, IOError, OSError) as problem:
            record_problem = 'the state file was not written: %s' % problem

    failures = [r for r in results if r['failed']]
    changed = [r for r in results if r['changed']]
    summary = {'printers': len(results), 'changed': len(changed),
               'unchanged': len(results) - len(changed) - len(failures),
               'failed': len(failures)}
    output = dict(changed=bool(changed), printers=results, summary=summary)
    if module._diff:
        output['diff'] = [diff_of(r) for r in results if r['changed']]
    if failures or record_problem:
        messages = ['%s: %s' % (r['port'], r['msg']) if not r['msg'].startswith(r['port'])
                    else r['msg'] for r in failures]
        if record_problem:
            messages.append(record_problem)
        module.fail_json(msg='; '.join(messages), **output)
    verb = 'would change' if module.check_mode else 'changed'
    output['msg'] = '%d of %d printers %s' % (len(changed), len(results), verb)
    module.exit_json(**output)


if __name__ == '__main__':
    main()
