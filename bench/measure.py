"""What the benchmarks share: whole processes timed side by side in
interleaved rounds, their instruction counts, and their peak memory.

Timings on a machine that others use drift with its load; hyperfine times
one command's runs in a row, so the commands take turns in rounds, in the
opposite order on alternate rounds, and the runs of each are pooled. An
instruction count under callgrind does not drift at all, and so stands
beside each median as the figure to compare between two builds. Run as
root, the timed processes take a real-time priority, so that another's
build on the same machine neither delays their start nor cuts them short.
"""

import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile


def realtime():
	"""The prefix that runs a command at a real-time priority, where that
	may be had."""
	chrt = shutil.which("chrt")
	return [chrt, "-f", "10"] if chrt is not None and os.geteuid() == 0 else []


def interleaved(commands, rounds, runs, warmup, env=None):
	"""Median seconds of each named command, (name, argv) pairs, over
	`rounds` rounds of `runs` runs."""
	hyperfine = shutil.which("hyperfine")
	if hyperfine is None:
		sys.exit("hyperfine is not installed (scripts/install-deps installs it)")
	times = {name: [] for name, _ in commands}
	with tempfile.TemporaryDirectory(prefix="tessivar-bench-") as scratch:
		report = os.path.join(scratch, "times.json")
		for round in range(rounds):
			order = commands if round % 2 == 0 else list(reversed(commands))
			argv = realtime() + [hyperfine, "-N", "--style", "none", "--warmup",
				str(warmup), "--runs", str(runs), "--export-json", report]
			for name, command in order:
				argv += ["--command-name", name, " ".join(command)]
			# hyperfine's warnings about outliers are left out; the
			# medians are robust to them.
			result = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL,
				stderr=subprocess.PIPE, text=True)
			if result.returncode != 0:
				sys.exit(f"hyperfine failed:\n{result.stderr[-4000:]}")
			with open(report) as data:
				for entry in json.load(data)["results"]:
					times[entry["command"]] += entry["times"]
	return {name: statistics.median(values) for name, values in times.items()}


def instructions(command, env=None):
	"""Instructions that one run executes under callgrind, or None without
	valgrind."""
	valgrind = shutil.which("valgrind")
	if valgrind is None:
		return None
	with tempfile.TemporaryDirectory(prefix="tessivar-bench-") as scratch:
		result = subprocess.run([valgrind, "--tool=callgrind",
			"--callgrind-out-file=" + os.path.join(scratch, "callgrind.out")] + command,
			env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
	found = re.search(r"Collected : (\d+)", result.stderr)
	return int(found.group(1)) if found else None


def peak_memory(command, runs, env=None):
	"""Median peak resident size in bytes of `runs` runs of one command."""
	peaks = []
	for _ in range(runs):
		process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
			stderr=subprocess.DEVNULL)
		_, _, usage = os.wait4(process.pid, 0)
		peaks.append(usage.ru_maxrss * 1024)
	return statistics.median(peaks)


def millions(count):
	return "-" if count is None else f"{count / 1e6:.2f} M"
