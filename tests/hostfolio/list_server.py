#!/usr/bin/env python3
"""A BBS list server for the download tests: list_server.py PORT MODE LOG.

MODE: list (2500 bytes of site lines), notfound (404), html (an HTML page
with status 200), binary (site lines among NUL bytes, status 200), cut (announces 5000 bytes, sends 1000 and closes), stall
(sends 100 bytes and then nothing). Modes joined by "," serve one request
each, in turn. The request line and headers of every request are appended
to LOG."""
import http.server
import sys
import time

port, modes, log = int(sys.argv[1]), sys.argv[2].split(","), sys.argv[3]
served = [0]


def site_list():
    """Site lines with LF ends, padded by one folder line to 2500 bytes."""
    body = b""
    n = 0
    while True:
        line = b"//Site %03d;192.0.2.%d;23\n" % (n, n % 250)
        if len(body) + len(line) > 2500 - 3:
            break
        body += line
        n += 1
    return body + b"/" + b"x" * (2500 - len(body) - 2) + b"\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        mode = modes[min(served[0], len(modes) - 1)]
        served[0] += 1
        with open(log, "a") as f:
            f.write(self.requestline + "\n" + str(self.headers) + "\n")
        if mode == "notfound":
            body = b"<html>not here /x</html>\n"
            self.send_response(404)
        elif mode == "html":
            body = b"<html><body>\n<p>gone /away</p>\n</body></html>\n"
            self.send_response(200)
        elif mode == "binary":
            body = b"\x89PNG\0\0\0\r\n//Not;a;list\n\0\x01\x02/\n"
            self.send_response(200)
        else:
            body = site_list()
            self.send_response(200)
        length = 5000 if mode == "cut" else len(body)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(length))
        self.end_headers()
        if mode == "cut":
            self.wfile.write(body[:1000])
            self.wfile.flush()
            self.close_connection = True
            return
        if mode == "stall":
            self.wfile.write(body[:100])
            self.wfile.flush()
            time.sleep(60)
            return
        self.wfile.write(body)


http.server.ThreadingHTTPServer.daemon_threads = True
http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()
