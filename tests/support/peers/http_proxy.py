#!/usr/bin/python3
"""A small forward and CONNECT proxy on 127.0.0.1 for the tests.

Prints "PORT <n>", then one JSON line per request it saw: {"kind": "forward"
or "connect", "target": ..., "auth": true/false}. With --usuario u:p a request
without that Proxy-Authorization gets 407 and is not forwarded.
"""
import argparse
import base64
import json
import select
import socket
import sys
import threading
from urllib.parse import urlsplit


def log(entry):
    sys.stdout.write(json.dumps(entry) + "\n")
    sys.stdout.flush()


def read_head(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            return None, b""
        data += chunk
    head, rest = data.split(b"\r\n\r\n", 1)
    return head.decode("latin-1"), rest


def relay(a, b):
    sockets = [a, b]
    while True:
        readable, _, _ = select.select(sockets, [], [], 30)
        if not readable:
            return
        for s in readable:
            data = s.recv(65536)
            if not data:
                return
            (b if s is a else a).sendall(data)


def handle(conn, expected):
    try:
        head, rest = read_head(conn)
        if head is None:
            return
        lines = head.split("\r\n")
        method, target, version = lines[0].split(" ", 2)
        headers = {}
        for line in lines[1:]:
            k, _, v = line.partition(":")
            headers[k.strip().lower()] = v.strip()
        ok = not expected or headers.get("proxy-authorization") == expected
        log({"kind": "connect" if method == "CONNECT" else "forward", "target": target, "auth": ok})
        if not ok:
            conn.sendall(b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                         b"Proxy-Authenticate: Basic realm=\"proxy\"\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        if method == "CONNECT":
            host, port = target.rsplit(":", 1)
            upstream = socket.create_connection((host, int(port)))
            conn.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
            relay(conn, upstream)
            upstream.close()
            return
        url = urlsplit(target)
        upstream = socket.create_connection((url.hostname, url.port or 80))
        path = url.path + ("?" + url.query if url.query else "")
        out = ["%s %s %s" % (method, path or "/", version)]
        for line in lines[1:]:
            if not line.lower().startswith(("proxy-authorization", "proxy-connection")):
                out.append(line)
        out.append("Connection: close")
        upstream.sendall(("\r\n".join(out) + "\r\n\r\n").encode("latin-1") + rest)
        relay(conn, upstream)
        upstream.close()
    except OSError:
        pass
    finally:
        conn.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--usuario", default="")
    args = parser.parse_args()
    expected = "Basic " + base64.b64encode(args.usuario.encode()).decode() if args.usuario else ""
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    sys.stdout.write("PORT %d\n" % server.getsockname()[1])
    sys.stdout.flush()
    while True:
        conn, _ = server.accept()
        threading.Thread(target=handle, args=(conn, expected), daemon=True).start()


if __name__ == "__main__":
    main()
