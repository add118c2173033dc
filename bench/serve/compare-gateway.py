#!/usr/bin/env python3
"""Requests per second of kivctl serve (the kiv: gateway, every request going
through the real handler and its object reader) against python3 -m
http.server serving the same channel exported as plain files, for a 30 KB
page and a 30 KB image. Everything runs on 127.0.0.1 in a temporary folder
with a registry of its own; the load is bounded in requests and in time.

Usage: python3 bench/serve/compare-gateway.py [BIN-FOLDER] [--threads N]
       [--seconds S] [--requests N]      (BIN-FOLDER defaults to build/bin)
"""

import argparse
import http.client
import os
import re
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


def start(command, env, announcement, timeout=30):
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


def load(port, path, threads, seconds, requests):
    """Keeps threads connections busy with GETs of path until the bound of
    requests or seconds is reached; gives requests per second."""
    done = [0] * threads
    failed = [0] * threads
    deadline = time.monotonic() + seconds
    per_thread = requests // threads

    def worker(index):
        connection = None
        while done[index] < per_thread and time.monotonic() < deadline:
            try:
                if connection is None:
                    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                connection.request("GET", path)
                response = connection.getresponse()
                body = response.read()
                if response.status != 200 or len(body) < 30000:
                    failed[index] += 1
                done[index] += 1
                if response.will_close:
                    connection.close()
                    connection = None
            except (OSError, http.client.HTTPException):
                failed[index] += 1
                done[index] += 1
                connection = None
        if connection is not None:
            connection.close()

    started = time.monotonic()
    workers = [threading.Thread(target=worker, args=(i,)) for i in range(threads)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    elapsed = time.monotonic() - started
    if sum(failed):
        print("  (%d of %d requests failed)" % (sum(failed), sum(done)), file=sys.stderr)
    return sum(done) / elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin", nargs="?", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--threads", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--requests", type=int, default=20000)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="larkvale-compare-") as folder:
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
        gateway, gateway_port = start([os.path.join(options.bin, "kivctl"), "serve", "--port", "0", "--no-token"], env,
                                      r"http://127\.0\.0\.1:(\d+)/index")
        plain, plain_port = start([sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                   "--directory", exported], env, r"port (\d+)")
        try:
            def plain_path(path):
                return "/" + os.path.relpath(path, exported).replace(os.sep, "/")

            cases = [
                ("30 KB page", "/%s/bench.site.test/news/page.html" % channel, plain_path(plain_page)),
                ("30 KB image", "/%s/bench.site.test/img/photo.jpg" % channel, plain_path(plain_image)),
            ]
            print("%-12s %22s %22s" % ("", "kivctl serve (req/s)", "http.server (req/s)"))
            for name, gateway_path, file_path in cases:
                ours = load(gateway_port, gateway_path, options.threads, options.seconds, options.requests)
                theirs = load(plain_port, file_path, options.threads, options.seconds, options.requests)
                print("%-12s %22.0f %22.0f" % (name, ours, theirs))
        finally:
            for server in (gateway, plain):
                server.terminate()
                server.wait(timeout=30)


if __name__ == "__main__":
    main()
