# -*- coding: utf-8 -*-
# Test helper: appends every task result of a playbook run, one JSON object a line, to the file
# named by FLEET_RESULT_LOG, so that the test reads each host's results as the modules returned
# them.

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
name: result_log
type: aggregate
short_description: Writes every task result to the file FLEET_RESULT_LOG names (tests only)
description:
  - One JSON object a line with the host, the task's name, the outcome and the result.
requirements:
  - The environment variable FLEET_RESULT_LOG.
'''

import json
import os

from ansible.plugins.callback import CallbackBase


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'aggregate'
    CALLBACK_NAME = 'result_log'
    CALLBACK_NEEDS_ENABLED = True

    def _write(self, outcome, result):
        path = os.environ.get('FLEET_RESULT_LOG')
        if not path:
            return
        line = json.dumps({'host': result._host.get_name(), 'task': result._task.get_name(),
                           'outcome': outcome, 'result': result._result}, default=str)
        with open(path, 'a') as log:
            log.write(line + '\n')

    def v2_runner_on_ok(self, result):
        self._write('ok', result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._write('failed', result)

    def v2_runner_on_skipped(self, result):
        self._write('skipped', result)

    def v2_runner_on_unreachable(self, result):
        self._write('unreachable', result)
