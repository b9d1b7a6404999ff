#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: printer_facts
short_description: Read the printer ports of a managed host and what its printers report
version_added: "1.0.0"
description:
  - Lists the printer ports of the managed host (C(printer-setting ports)) - serial C(COMn)
    names, C(LPT1)/C(LPT2) and USB printers with their vendor and product - as the fact
    C(printer_ports).
  - Reads what the printers named in I(printers) can report, as the fact C(printer_readings).
    A network printer (C(tcp:HOST[:PORT])) is asked the network query
    (C(printer-setting query-network)) for its IP address, mask, gateway and MAC address. A
    serial printer (C(COMn)) is asked its one-byte status (C(printer-setting status)), in
    hexadecimal as the printer sends it. USB and parallel printers cannot be asked anything;
    they are listed with a note.
  - Only questions are sent; no setting is changed, so the module runs in check mode as it
    does otherwise.
  - A printer that does not answer is listed with its error and does not fail the task,
    unless I(fail_on_error) is set.
author:
  - Thermal printer tools developers
requirements:
  - The thermal-printer-tools package (its C(printer-setting) tool) on the managed host.
options:
  printers:
    description:
      - The printers to read, each a port as the managed host reaches it (C(usb), C(COMn),
        C(lpt1), C(lpt2), C(tcp:HOST[:PORT]) or a bare IPv4 address C(A.B.C.D[:PORT])).
    type: list
    elements: str
    default: []
  ports:
    description:
      - Whether to list the ports of the managed host (the fact C(printer_ports)).
    type: bool
    default: true
  baud:
    description:
      - The baud rate of the serial printers' status question (9600 unless given).
    type: int
  fail_on_error:
    description:
      - Fail the task when a printer of I(printers) does not answer.
    type: bool
    default: false
  executable:
    description:
      - The C(printer-setting) program to run, a name looked up in the C(PATH) or a path.
    type: str
    default: printer-setting
notes:
  - Environment variables of C(printer-setting), such as C(PRINTER_TOOLS_PORT_MAP) to map
    C(COMn) names to devices, can be given with the task's C(environment) keyword.
attributes:
  check_mode:
    support: full
  diff_mode:
    support: none
  facts:
    support: full
  platform:
    platforms: posix
extends_documentation_fragment:
  - ansible.builtin.action_common_attributes
  - ansible.builtin.action_common_attributes.facts
seealso:
  - module: printer_tools.fleet.printer_settings
'''

EXAMPLES = r'''
- name: The ports of every till, and what its printers report
  printer_tools.fleet.printer_facts:
    printers:
      - tcp:10.12.0.50
      - COM3
  environment:
    PRINTER_TOOLS_PORT_MAP: COM3=/dev/ttyUSB0

- name: Show the gateway of each network printer
  ansible.builtin.debug:
    msg: "{{ item.port }}: gateway {{ item.gateway }}"
  loop: "{{ printer_readings | selectattr('kind', 'equalto', 'network')
            | rejectattr('error') | list }}"

- name: Fail when a serial printer reports anything but online (status 00)
  ansible.builtin.assert:
    that: item.status == '00'
    fail_msg: "{{ item.port }} reports status {{ item.status }}"
  loop: "{{ printer_readings | selectattr('kind', 'equalto', 'serial') | list }}"
'''

RETURN = r'''
ansible_facts:
  description: The facts gathered.
  returned: always
  type: dict
  contains:
    printer_ports:
      description:
        - The printer ports of the managed host as C(printer-setting ports) lists them, each
          with C(name), C(kind) (C(serial), C(parallel) or C(usb)) and C(device), and for USB
          printers C(vendor) and C(product) (hexadecimal).
        - Empty when I(ports) is false.
      returned: always
      type: list
      elements: dict
      sample: [{"name": "COM3", "kind": "serial", "device": "/dev/ttyUSB0"},
               {"name": "USB", "kind": "usb", "device": "/dev/usb/lp0",
                "vendor": "0416", "product": "5011"}]
    printer_readings:
      description: One entry per printer of I(printers), in their order.
      returned: always
      type: list
      elements: dict
      contains:
        port:
          description: The port as given.
          type: str
          sample: tcp:10.12.0.50
        kind:
          description: C(network), C(serial), C(usb) or C(parallel).
          type: str
        ip:
          description: The IP address a network printer reports.
          returned: for a network printer that answered
          type: str
          sample: 10.12.0.50
        mask:
          description: The subnet mask a network printer reports.
          returned: for a network printer that answered
          type: str
          sample: 255.255.255.0
        gateway:
          description: The gateway a network printer reports.
          returned: for a network printer that answered
          type: str
          sample: 10.12.0.1
        mac:
          description: The MAC address a network printer reports (upper case, colons).
          returned: for a network printer that answered
          type: str
          sample: "02:03:04:0A:FD:09"
        status:
          description: The status byte a serial printer answers, two hexadecimal digits.
          returned: for a serial printer that answered
          type: str
          sample: "00"
        error:
          description: Why nothing was read, or null; for USB and parallel printers, that they
            cannot be asked.
          type: str
failed:
  description: True when a printer did not answer and I(fail_on_error) is set, or when the
    ports could not be listed.
  returned: always
  type: bool
'''

from ansible.module_utils.basic import AnsibleModule

from ansible_collections.printer_tools.fleet.plugins.module_utils.printer_setting import (
    EXIT_SUCCESS, PrinterSetting, canonical_port, network_reading,
    only_printer, port_kind)

NOTHING_TO_ASK = 'USB and parallel printers cannot be asked anything'


def failure_text(answer, what):
    printer = only_printer(answer)
    if printer is not None and printer.get('error'):
        error = printer['error']
        details = error.get('details') if isinstance(error, dict) else ''
        message = error.get('message') if isinstance(error, dict) else str(error)
        return '%s (%s)' % (message, details) if details else message
    return answer.problem or 'printer-setting %s did not succeed' % what


def read_printer(tool, port, baud):
    canonical = canonical_port(port)
    kind = port_kind(port)
    reading = {'port': port, 'kind': kind, 'error': None}
    if kind == 'network':
        answer = tool.query_network(canonical)
        fields = network_reading(answer)
        if fields is None:
            reading['error'] = failure_text(answer, 'query-network')
        else:
            reading.update(fields)
    elif kind == 'serial':
        answer = tool.status(canonical, baud)
        printer = only_printer(answer)
        status = printer.get('status') if printer is not None else None
        if answer.rc != EXIT_SUCCESS or not isinstance(status, str) or printer.get('error'):
            reading['error'] = failure_text(answer, 'status')
        else:
            reading['status'] = status
    else:
        reading['error'] = NOTHING_TO_ASK
    return reading


def main():
    module = AnsibleModule(
        argument_spec=dict(
            printers=dict(type='list', elements='str', default=[]),
            ports=dict(type='bool', default=True),
            baud=dict(type='int'),
            fail_on_error=dict(type='bool', default=False),
            executable=dict(type='str', default='printer-setting'),
        ),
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

    wrong = [port for port in params['printers'] if canonical_port(port) is None]
    if wrong:
        module.fail_json(msg='not a port (usb, COMn, lpt1, lpt2 or tcp:HOST[:PORT]): %s'
                             % ', '.join(wrong))

    ports = []
    if params['ports']:
        answer = tool.ports()
        listed = answer.document.get('ports') if answer.document else None
        if answer.rc != EXIT_SUCCESS or not isinstance(listed, list):
            module.fail_json(msg='the ports could not be listed: %s'
                                 % (answer.problem or 'printer-setting ports gave no list'))
        ports = listed

    readings = [read_printer(tool, port, params['baud']) for port in params['printers']]
    facts = {'printer_ports': ports, 'printer_readings': readings}
    unanswered = [r for r in readings if r['error'] and r['error'] != NOTHING_TO_ASK]
    if params['fail_on_error'] and unanswered:
        module.fail_json(msg='; '.join(r['error'] for r in unanswered), ansible_facts=facts)
    module.exit_json(changed=False, ansible_facts=facts)


if __name__ == '__main__':
    main()
