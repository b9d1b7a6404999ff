# -*- coding: utf-8 -*-
# Benchmark helper for bench/ansible_fleet_bench: writes, one JSON object a line, to the file
# FLEET_BENCH_CLOCK names, when each task started on the controller, when each host's run of it
# started and ended, each host's result, and the processor time used so far, so that the
# benchmark measures every task's wall and processor time in the same playbook run and checks
# every host's result.

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
name: task_clock
type: aggregate
short_description: Times every task and host of a playbook run (benchmark only)
description:
  - One JSON object a line in the file FLEET_BENCH_CLOCK names; times are the controller's
    monotonic clock in seconds; at the start of each task and at the end, the processor time
    used so far by the controller and its reaped processes.
requirements:
  - The environment variable FLEET_BENCH_CLOCK.
'''

import json
import multiprocessing
import os
import time

from ansible.plugins.callback import CallbackBase


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'aggregate'
    CALLBACK_NAME = 'task_clock'
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self, *args, **kwargs):
        super(CallbackModule, self).__init__(*args, **kwargs)
        path = os.environ.get('FLEET_BENCH_CLOCK')
        self._log = open(path, 'a') if path else None

    def _write(self, entry):
        if self._log is None:
            return
        entry['time'] = time.monotonic()
        self._log.write(json.dumps(entry, default=str) + '\n')
        self._log.flush()

    def _processor_time(self):
        """Seconds of processor time the controller and every process it has reaped used: the
        workers, and through them the modules and the programs they ran. The workers of the
        task before, done by now, are reaped first (Ansible leaves that until it starts the
        next worker)."""
        multiprocessing.active_children()
        times = os.times()
        return times.user + times.system + times.children_user + times.children_system

    def v2_playbook_on_task_start(self, task, is_conditional):
        self._write({'event': 'task_start', 'task': task.get_name(),
                     'cpu': self._processor_time()})

    def v2_runner_on_start(self, host, task):
        self._write({'event': 'host_start', 'task': task.get_name(), 'host': host.get_name()})

    def _result(self, outcome, result):
        self._write({'event': 'host_end', 'task': result._task.get_name(),
                     'host': result._host.get_name(), 'outcome': outcome,
                     'result': result._result})

    def v2_runner_on_ok(self, result):
        self._result('ok', result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._result('failed', result)

    def v2_runner_on_skipped(self, result):
        self._result('skipped', result)

    def v2_runner_on_unreachable(self, result):
        self._result('unreachable', result)

    def v2_playbook_on_stats(self, stats):
        self._write({'event': 'end', 'cpu': self._processor_time()})
        if self._log is not None:
            self._log.close()
            self._log = None
