#!/usr/bin/env python3
"""HTTPS server on 127.0.0.1 for tests; the port is chosen by the system.

    loopback_https_server.py CERT KEY RECORD_DIR MODE RESPONSE_BODY

Prints "PORT <n>" once it listens. Every request is recorded, before any answer,
as RECORD_DIR/<n>.req: a line "METHOD PATH", then the body. MODE "answer"
replies 200 with RESPONSE_BODY; MODE "silent" reads the request and never answers.
Runs until it is terminated.
"""
import http.server
import os
import ssl
import sys
import threading

def main() -> int:
    cert, key, record_dir, mode, response = sys.argv[1:6]
    response_body = response.encode("utf-8")
    lock = threading.Lock()
    counter = [0]
    never = threading.Event()

    def record(method: str, path: str, body: bytes) -> None:
        with lock:
            n = counter[0]
            counter[0] += 1
        tmp = os.path.join(record_dir, f"{n}.tmp")
        with open(tmp, "wb") as f:
            f.write(f"{method} {path}\n".encode("latin-1") + body)
        os.rename(tmp, os.path.join(record_dir, f"{n}.req"))

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def handle_any(self) -> None:
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length > 0 else b""
            record(self.command, self.path, body)
            if mode == "silent":
                never.wait()
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(response_body)))
            self.end_headers()
            self.wfile.write(response_body)

        do_POST = handle_any
        do_GET = handle_any
        do_PUT = handle_any

        def log_message(self, *args) -> None:
            pass

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address) -> None:
            pass  # failed handshakes are what some tests are about

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    # The handshake happens in the request's thread, so a stalled client never blocks accept.
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
