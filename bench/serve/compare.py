#!/usr/bin/env python3
"""Requests per second of kivctl serve (the kiv: gateway, every request going
through the real handler and its object reader) against a static server
serving the same channel exported as plain files: nginx when it is
installed, else python3 -m http.server. A 52 KB page and a 30 KB image, with
1 and with 8 connections, measured in alternating rounds; prints every
round, the medians, the ratio and the servers' peak memory. Then the
protocol object alone (bench_serve, pinned to one core). Load comes from wrk
when it is installed, else from threads of this script. Everything runs on
127.0.0.1 in a temporary folder with a registry of its own.

Usage: python3 bench/serve/compare.py [BIN-FOLDER] [--rounds N] [--seconds S]
       (BIN-FOLDER defaults to build/bin)
"""

import argparse
import http.client
import os
import re
import resource
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def run(bin_folder, env, *words):
    return subprocess.run([os.path.join(bin_folder, words[0])] + list(words[1:]), env=env, check=True,
                          capture_output=True, text=True).stdout


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def wait_for_port(port, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("nothing listens on port %d" % port)


def start_announced(command, env, announcement, timeout=30):
    """Starts a server and gives it with the port its first matching line names."""
    server = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        line = server.stdout.readline()
        match = re.search(announcement, line)
        if match:
            return server, int(match.group(1))
        if not line and server.poll() is not None:
            break
    server.kill()
    raise RuntimeError("server did not announce its port: %s" % command)


def start_nginx(folder, root):
    port = free_port()
    conf = os.path.join(folder, "nginx.conf")
    with open(conf, "w") as out:
        out.write("""worker_processes auto;
pid %(folder)s/nginx.pid;
error_log %(folder)s/nginx-error.log;
events { worker_connections 1024; }
http {
    access_log off;
    sendfile on;
    client_body_temp_path %(folder)s/body;
    proxy_temp_path %(folder)s/proxy;
    fastcgi_temp_path %(folder)s/fastcgi;
    uwsgi_temp_path %(folder)s/uwsgi;
    scgi_temp_path %(folder)s/scgi;
    server { listen 127.0.0.1:%(port)d; root %(root)s; }
}
""" % {"folder": folder, "port": port, "root": root})
    server = subprocess.Popen([shutil.which("nginx"), "-p", folder, "-c", conf, "-g", "daemon off;"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_port(port)
    return server, port


def process_tree(pid):
    """pid and its children (nginx's workers)."""
    pids = [pid]
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as children:
            pids += [int(word) for word in children.read().split()]
    except OSError:
        pass
    return pids


def memory_mb(pid, field):
    """The sum of a /proc status field (VmHWM, VmRSS) over pid and its children, in MB."""
    total = 0
    for each in process_tree(pid):
        try:
            with open("/proc/%d/status" % each) as status:
                for line in status:
                    if line.startswith(field + ":"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total / 1024


def load_wrk(port, path, connections, seconds):
    threads = min(connections, 4)
    output = subprocess.run(["wrk", "-t%d" % threads, "-c%d" % connections, "-d%ds" % max(1, round(seconds)),
                             "http://127.0.0.1:%d%s" % (port, path)], capture_output=True, text=True,
                            timeout=seconds + 60).stdout
    if "Non-2xx" in output or "Socket errors" in output:
        print("  (wrk: %s)" % " ".join(l.strip() for l in output.splitlines() if "Non-2xx" in l or "errors" in l),
              file=sys.stderr)
    return float(re.search(r"Requests/sec:\s*([\d.]+)", output).group(1))


def load_threads(port, path, connections, seconds):
    """Keeps connections busy with GETs of path for seconds; gives requests per second."""
    done = [0] * connections
    deadline = time.monotonic() + seconds

    def worker(index):
        connection = None
        while time.monotonic() < deadline:
            try:
                if connection is None:
                    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                connection.request("GET", path)
                response = connection.getresponse()
                response.read()
                done[index] += 1
                if response.will_close:
                    connection.close()
                    connection = None
            except (OSError, http.client.HTTPException):
                connection = None
        if connection is not None:
            connection.close()

    started = time.monotonic()
    workers = [threading.Thread(target=worker, args=(i,)) for i in range(connections)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    return sum(done) / (time.monotonic() - started)


def protocol_object_alone(bin_folder, env):
    """Requests per second of the protocol object for the page on one core, and the program's peak memory."""
    command = [os.path.join(bin_folder, "bench_serve"), "--benchmark_filter=ServeStoredPage",
               "--benchmark_min_time=2s", "--benchmark_repetitions=3"]
    if shutil.which("taskset"):
        command = ["taskset", "-c", "0"] + command
    output = subprocess.run(command, env=env, capture_output=True, text=True, check=True).stdout
    median = next(line for line in output.splitlines() if "median" in line)
    rate = re.search(r"items_per_second=([\d.]+)(k?)/s", median)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    return float(rate.group(1)) * (1000 if rate.group(2) else 1), peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin", nargs="?", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=3.0)
    options = parser.parse_args()
    load = load_wrk if shutil.which("wrk") else load_threads

    with tempfile.TemporaryDirectory(prefix="larkvale-compare-") as folder:
        os.chmod(folder, 0o755)  # nginx's workers run as another user
        env = dict(os.environ, LARKVALE_REGISTRY=os.path.join(folder, "registry.sqlite3"),
                   XDG_RUNTIME_DIR=folder)
        data = os.path.join(folder, "KivData")
        os.mkdir(data)
        run(options.bin, env, "kivctl", "data-folder", data)
        channel = run(options.bin, env, "bench_serve", "--make-store").strip()
        exported = os.path.join(folder, "export")
        os.mkdir(exported)
        run(options.bin, env, "kivctl", "export-data", channel, exported)
        files = []
        for base, _, names in os.walk(exported):
            files += [os.path.join(base, name) for name in names]
        plain_page = next(f for f in files if open(f, "rb").read(6) == b"<html>")
        plain_image = next(f for f in files if f != plain_page and os.path.getsize(f) == 30 * 1024)

        # A script speaks to the gateway without a browser's cookie.
        gateway, gateway_port = start_announced(
            [os.path.join(options.bin, "kivctl"), "serve", "--port", "0", "--no-token"], env,
            r"http://127\.0\.0\.1:(\d+)/index")
        if shutil.which("nginx"):
            peer_name = "nginx"
            plain, plain_port = start_nginx(folder, exported)
        else:
            peer_name = "http.server"
            plain, plain_port = start_announced([sys.executable, "-u", "-m", "http.server", "0", "--bind",
                                                 "127.0.0.1", "--directory", exported], env, r"port (\d+)")
        try:
            def plain_path(path):
                return "/" + os.path.relpath(path, exported).replace(os.sep, "/")

            cases = [
                ("52 KB page", "/%s/bench.site.test/news/page.html" % channel, plain_path(plain_page)),
                ("30 KB image", "/%s/bench.site.test/img/photo.jpg" % channel, plain_path(plain_image)),
            ]
            print("kivctl serve against %s, load from %s, %d rounds of %.1f s, alternated" %
                  (peer_name, "wrk" if load is load_wrk else "threads", options.rounds, options.seconds))
            load(gateway_port, cases[0][1], 8, 1.0)  # warms both up
            load(plain_port, cases[0][2], 8, 1.0)
            rss_before = memory_mb(gateway.pid, "VmRSS")
            for name, gateway_path, file_path in cases:
                for connections in (1, 8):
                    ours, theirs = [], []
                    for _ in range(options.rounds):
                        ours.append(load(gateway_port, gateway_path, connections, options.seconds))
                        theirs.append(load(plain_port, file_path, connections, options.seconds))
                    print("%-12s %d conn: kivctl serve %s req/s; %s %s req/s" %
                          (name, connections, " ".join("%.0f" % r for r in ours), peer_name,
                           " ".join("%.0f" % r for r in theirs)))
                    ours_median, theirs_median = statistics.median(ours), statistics.median(theirs)
                    print("%-12s %d conn: median %.0f against %.0f req/s, ratio %.2f" %
                          (name, connections, ours_median, theirs_median, ours_median / theirs_median))
            print("peak memory: kivctl serve %.1f MB (resident %.1f MB after warming up, %.1f MB at the end), "
                  "%s %.1f MB" % (memory_mb(gateway.pid, "VmHWM"), rss_before, memory_mb(gateway.pid, "VmRSS"),
                                  peer_name, memory_mb(plain.pid, "VmHWM")))
        finally:
            for server in (gateway, plain):
                server.terminate()
                server.wait(timeout=30)
        rate, peak = protocol_object_alone(options.bin, env)
        print("protocol object alone, 52 KB page, one core: %.0f req/s (peak memory %.1f MB)" % (rate, peak))


if __name__ == "__main__":
    main()
