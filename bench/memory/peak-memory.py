#!/usr/bin/env python3
"""Peak memory of the two long jobs, to show that neither grows with the work:

- kivctl sync of the generated bench site (bench_crawl serve) at several
  sizes, up to 10 000 pages and as many images: the peak resident size of
  the kivctl process (its ru_maxrss, which is VmHWM at its end);
- kivctl sync of a site whose one page is 1.5 GB, announced with its
  length and streamed without: the page fails with "Data file is full" once
  it passes the bound of one object, so the peak stays near that bound;
- kivctl serve answering 100 000 requests (a rewritten page, an image, the
  index page and objects that are not there, each under a path of its own):
  the serve process's VmHWM and VmRSS after 10 000, 50 000 and 100 000.

Everything runs on 127.0.0.1 in a temporary folder with a registry of its
own. Needs kivctl, libkivaph.so, bench_crawl and bench_serve in BIN-FOLDER.

Usage: python3 bench/memory/peak-memory.py [BIN-FOLDER] [--pages N,N,...]
       [--requests N,N,...] [--threads N]     (BIN-FOLDER defaults to build/bin)
"""

import argparse
import http.client
import http.server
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


def start(command, env, announcement, timeout=60):
    """Starts a server and gives it with the first match of announcement in its output."""
    server = subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        line = server.stdout.readline()
        match = re.search(announcement, line)
        if match:
            return server, match.group(1)
        if not line and server.poll() is not None:
            break
    server.kill()
    raise RuntimeError("server did not announce itself: %s" % command)


def stop(server):
    if server.stdin:
        server.stdin.close()
    server.terminate()
    server.wait(timeout=60)


def status_kb(pid, field):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def sync_peak(bin_folder, folder, pages):
    """Synchronizes a site of pages pages and as many images; gives the
    objects stored, the seconds taken and kivctl's peak resident kB."""
    work = tempfile.mkdtemp(prefix="sync-%d-" % pages, dir=folder)
    env = dict(os.environ, LARKVALE_REGISTRY=os.path.join(work, "registry.sqlite3"), XDG_RUNTIME_DIR=work)
    site, url = start([os.path.join(bin_folder, "bench_crawl"), "serve", "--pages", str(pages), "--images",
                       str(pages)], env, r"^(http://127\.0\.0\.1:\d+/)")
    try:
        run(bin_folder, env, "kivctl", "data-folder", os.path.join(work, "data"))
        channel = run(bin_folder, env, "kivctl", "add", url, "Bench").strip()
        # Page N links 10N+1 to 10N+10: every page lies within levels 0 to 4.
        run(bin_folder, env, "kivctl", "set", channel, "max-level", "5")
        started = time.monotonic()
        sync = subprocess.Popen([os.path.join(bin_folder, "kivctl"), "sync", channel], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        output = sync.stdout.read()
        _, code, usage = os.wait4(sync.pid, 0)
        sync.returncode = os.waitstatus_to_exitcode(code)
        took = time.monotonic() - started
    finally:
        stop(site)
    match = re.search(r": (\d+) objects", output)
    if sync.returncode != 0 or not match:
        raise RuntimeError("kivctl sync failed:\n" + output)
    return int(match.group(1)), took, usage.ru_maxrss


HUGE_SIZE = 1536 * 1024 * 1024
PIECE = b"<p>" + b"lark " * 13106 + b"</p>\n"  # about 64 KiB of page text


class HugePageSite(http.server.BaseHTTPRequestHandler):
    """"/" links to "/huge.html" (HUGE_SIZE bytes, announced or chunked) and
    "/after.html"; counts the bytes of the huge page that went out."""
    protocol_version = "HTTP/1.1"
    announced = False
    sent = 0

    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path != "/huge.html":
            body = b'<a href="/huge.html">huge</a> <a href="/after.html">after</a>'
            self.send_response(200 if self.path in ("/", "/after.html") else 404)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        if self.announced:
            self.send_header("Content-Length", str(HUGE_SIZE))
        else:
            self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        left = HUGE_SIZE
        try:
            while left > 0:
                piece = PIECE[:left]
                if self.announced:
                    self.wfile.write(piece)
                else:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                left -= len(piece)
                type(self).sent += len(piece)
            if not self.announced:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            self.close_connection = True  # the crawl closed the connection


def huge_page_peak(bin_folder, folder, announced):
    """Synchronizes the huge-page site; gives the sync's line for the
    channel's outcome, the bytes the server sent of the page and kivctl's peak kB."""
    work = tempfile.mkdtemp(prefix="huge-", dir=folder)
    env = dict(os.environ, LARKVALE_REGISTRY=os.path.join(work, "registry.sqlite3"), XDG_RUNTIME_DIR=work)
    handler = type("Site", (HugePageSite,), {"announced": announced, "sent": 0})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        run(bin_folder, env, "kivctl", "data-folder", os.path.join(work, "data"))
        channel = run(bin_folder, env, "kivctl", "add", "http://127.0.0.1:%d/" % server.server_port,
                      "Huge").strip()
        sync = subprocess.Popen([os.path.join(bin_folder, "kivctl"), "sync", channel], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        output = sync.stdout.read()
        _, code, usage = os.wait4(sync.pid, 0)
        sync.returncode = os.waitstatus_to_exitcode(code)
    finally:
        server.shutdown()
        server.server_close()
    lines = output.strip().splitlines()
    return (lines[-1] if lines else ""), handler.sent, usage.ru_maxrss


class ServeLoad:
    """Keeps connections busy with GETs through the gateway; every
    connection is closed and made again after a hundred requests."""

    def __init__(self, port, channel, threads):
        self.port = port
        self.paths = ["/%s/bench.site.test/news/page.html" % channel,
                      "/%s/bench.site.test/img/photo.jpg" % channel,
                      "/index",
                      None]  # an object that is not there, its path new every time
        self.channel = channel
        self.threads = threads
        self.failed = 0
        self.sent = 0
        self.lock = threading.Lock()

    def path(self, number):
        path = self.paths[number % len(self.paths)]
        return path or "/%s/bench.site.test/missing/%d.html" % (self.channel, number)

    def run(self, count):
        """Sends count requests more."""
        first = self.sent
        self.sent += count
        per_thread = [range(first + i, first + count, self.threads) for i in range(self.threads)]
        workers = [threading.Thread(target=self.worker, args=(numbers,)) for numbers in per_thread]
        for w in workers:
            w.start()
        for w in workers:
            w.join()

    def worker(self, numbers):
        connection = None
        failed = 0
        for done, number in enumerate(numbers):
            try:
                if connection is None or done % 100 == 0:
                    if connection is not None:
                        connection.close()
                    connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
                path = self.path(number)
                connection.request("GET", path)
                response = connection.getresponse()
                response.read()
                if response.status != (404 if "/missing/" in path else 200):
                    failed += 1
                if response.will_close:
                    connection.close()
                    connection = None
            except (OSError, http.client.HTTPException):
                failed += 1
                connection = None
        if connection is not None:
            connection.close()
        with self.lock:
            self.failed += failed


def serve_peaks(bin_folder, folder, checkpoints, threads):
    """Gives (requests, VmHWM kB, VmRSS kB, seconds) of kivctl serve at each checkpoint."""
    work = tempfile.mkdtemp(prefix="serve-", dir=folder)
    env = dict(os.environ, LARKVALE_REGISTRY=os.path.join(work, "registry.sqlite3"), XDG_RUNTIME_DIR=work)
    data = os.path.join(work, "KivData")
    os.mkdir(data)
    run(bin_folder, env, "kivctl", "data-folder", data)
    channel = run(bin_folder, env, "bench_serve", "--make-store").strip()
    gateway, port = start([os.path.join(bin_folder, "kivctl"), "serve", "--port", "0", "--no-token"], env,
                          r"http://127\.0\.0\.1:(\d+)/index")
    rows = []
    try:
        load = ServeLoad(int(port), channel, threads)
        started = time.monotonic()
        rows.append((0, status_kb(gateway.pid, "VmHWM"), status_kb(gateway.pid, "VmRSS"), 0.0))
        for checkpoint in checkpoints:
            load.run(checkpoint - load.sent)
            rows.append((checkpoint, status_kb(gateway.pid, "VmHWM"), status_kb(gateway.pid, "VmRSS"),
                         time.monotonic() - started))
        if load.failed:
            print("  (%d of %d requests failed)" % (load.failed, load.sent), file=sys.stderr)
    finally:
        stop(gateway)
    return rows


def numbers(text):
    return [int(word) for word in text.split(",") if word]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin", nargs="?", default=os.path.join(ROOT, "build", "bin"))
    parser.add_argument("--pages", type=numbers, default=[1000, 3000, 10000])
    parser.add_argument("--requests", type=numbers, default=[10000, 50000, 100000])
    parser.add_argument("--threads", type=int, default=4)
    options = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="larkvale-memory-") as folder:
        print("kivctl sync of the bench site (pages and as many images)")
        print("%8s %10s %10s %14s" % ("pages", "objects", "seconds", "peak RSS (kB)"))
        for pages in options.pages:
            objects, took, peak = sync_peak(options.bin, folder, pages)
            print("%8d %10d %10.1f %14d" % (pages, objects, took, peak))
            sys.stdout.flush()

        print()
        print("kivctl sync of a site with one page of %d MB" % (HUGE_SIZE // 1024 // 1024))
        print("%-10s %14s %14s  %s" % ("page", "sent (MB)", "peak RSS (kB)", "kivctl sync's result"))
        for announced in (True, False):
            line, sent, peak = huge_page_peak(options.bin, folder, announced)
            print("%-10s %14.1f %14d  %s" % ("announced" if announced else "streamed", sent / 1024 / 1024, peak,
                                            line))
            sys.stdout.flush()

        print()
        print("kivctl serve (%d connections; page, image, index, missing objects)" % options.threads)
        print("%9s %12s %12s %10s" % ("requests", "VmHWM (kB)", "VmRSS (kB)", "seconds"))
        for requests, hwm, rss, took in serve_peaks(options.bin, folder, options.requests, options.threads):
            print("%9d %12d %12d %10.1f" % (requests, hwm, rss, took))


if __name__ == "__main__":
    main()
