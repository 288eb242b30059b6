#!/usr/bin/python3
"""A stand-in for the maker's web API on 127.0.0.1, for the tests.

Prints "PORT <n>" once listening, then one JSON line per request received
(method, path, headers, body). Answers:
  /apis/orvalis/ans_cnes       GetCNES: a known establishment for 1234567, else null
  /apis/orvalis/ans_operadora  getansoperadora: a known operator for 123456, else null
  /apis/site/aplicativo        UltimaVersao: {"versao": --versao}
  /apis/firewall               a proxy's HTML page with "x-cache: MISS"
  /apis/erro500                status 500
  /apis/lento                  answers after --lento seconds
  /arquivos/<name>             the file <name> of --pasta (GET); the file named
                               by --devagar is sent 1 KiB at a time, 0.2 s apart
With --usuario u:p every request must carry that basic authentication.
"""
import argparse
import base64
import json
import os
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ESTABELECIMENTO = {
    "cnes": "1234567", "razaosocial": "HOSPITAL SÃO LUCAS LTDA", "nomefantasia": "SÃO LUCAS",
    "cnpj": "11222333000181", "municipio_id": "3550308", "uf": "SP",
    "dtinclusao": "15/03/2010", "urgencia24h": "Sim", "naturezajuridica": "2062",
}
OPERADORA = {
    "OperadoraID": "123456", "CNPJ": "11222333000181", "RazaoSocial": "OPERADORA DE SAÚDE EXEMPLO S.A.",
    "dataregistro": "2001-05-20", "modalidade": "Medicina de Grupo",
}
FIREWALL = ("<!DOCTYPE html><html><head><title>Acesso bloqueado</title></head><body>\r\n"
            "<h1>Acesso   negado</h1>\r\n\r\n\r\n\r\n<p class=\"x\">A pol&iacute;tica da rede bloqueou "
            "<b>este   endere&ccedil;o</b>.</p>\r\n</body></html>")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        line = {"method": self.command, "path": self.path,
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": body.decode("utf-8", "replace")}
        sys.stdout.write(json.dumps(line, ensure_ascii=False) + "\n")
        sys.stdout.flush()

    def send(self, status, body, content_type="application/json; charset=utf-8", extra=None):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("X-Meridov-Request-Id", "req-%d" % int(time.time() * 1000))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(data)

    def trickle(self, data):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            for i in range(0, len(data), 1024):
                self.wfile.write(data[i:i + 1024])
                self.wfile.flush()
                time.sleep(0.2)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def authorised(self):
        if not self.server.usuario:
            return True
        expected = "Basic " + base64.b64encode(self.server.usuario.encode()).decode()
        if self.headers.get("Authorization") == expected:
            return True
        self.send(401, json.dumps({"error": "unauthorised"}), extra={"WWW-Authenticate": 'Basic realm="api"'})
        return False

    def do_GET(self):
        self.record(b"")
        if not self.authorised():
            return
        if self.path.startswith("/arquivos/") and self.server.pasta:
            name = os.path.basename(self.path)
            path = os.path.join(self.server.pasta, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    data = f.read()
                if name == self.server.devagar:
                    self.trickle(data)
                else:
                    self.send(200, data, "application/octet-stream")
                return
        self.send(404, "not found", "text/plain")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.record(body)
        if not self.authorised():
            return
        try:
            envelope = json.loads(body)
        except ValueError:
            envelope = {}
        params = envelope.get("params") or {}
        path = self.path
        if path == "/apis/orvalis/ans_cnes":
            found = str(params.get("cnes")) in ("1234567",)
            self.send(200, json.dumps({"result": ESTABELECIMENTO if found else None}, ensure_ascii=False))
        elif path == "/apis/orvalis/ans_operadora":
            found = str(params.get("operadoraid")) == "123456"
            self.send(200, json.dumps({"result": OPERADORA if found else None}, ensure_ascii=False))
        elif path == "/apis/site/aplicativo":
            result = {"versao": self.server.versao} if self.server.versao else None
            self.send(200, json.dumps({"result": result}))
        elif path == "/apis/firewall":
            self.send(200, FIREWALL, "text/html", {"X-Cache": "MISS from proxy.local"})
        elif path == "/apis/erro500":
            self.send(500, json.dumps({"error": "falhou"}))
        elif path == "/apis/lento":
            time.sleep(self.server.lento)
            self.send(200, json.dumps({"result": None}))
        else:
            self.send(404, json.dumps({"error": "no such resource"}))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--usuario", default="")
    parser.add_argument("--versao", default="")
    parser.add_argument("--lento", type=float, default=5.0)
    parser.add_argument("--pasta", default="")
    parser.add_argument("--devagar", default="")
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.usuario, server.versao, server.lento, server.pasta = args.usuario, args.versao, args.lento, args.pasta
    server.devagar = args.devagar
    sys.stdout.write("PORT %d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
