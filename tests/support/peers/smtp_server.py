#!/usr/bin/python3
"""An SMTP server on 127.0.0.1 for the tests (aiosmtpd).

Prints "PORT <n>", then one JSON line per event:
  {"event": "auth", "tls": bool, "login": str, "ok": bool}
  {"event": "message", "tls": bool, "helo": str, "from": str, "rcpt": [...], "data": base64}
Modes: --modo plain (no TLS offered), starttls (STARTTLS offered, not
required), ssl (TLS from the first byte); --cert/--key for the TLS modes.
--usuario u:p makes it accept exactly that login; authentication is allowed
in clear so that a client that would send the password without TLS is seen.
"""
import argparse
import asyncio
import base64
import json
import email
import email.policy
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def log(entry):
    sys.stdout.write(json.dumps(entry) + "\n")
    sys.stdout.flush()


def parsed(raw):
    """What a mail reader makes of the message: decoded headers and parts."""
    message = email.message_from_bytes(raw, policy=email.policy.default)
    parts = []
    for part in message.walk():
        if part.is_multipart():
            continue
        parts.append({"type": part.get_content_type(), "charset": part.get_content_charset() or "",
                      "filename": part.get_filename() or "",
                      "data": base64.b64encode(part.get_payload(decode=True) or b"").decode()})
    headers = {k.lower(): str(v) for k, v in message.items()}
    return {"headers": headers, "multipart": message.get_content_type(), "parts": parts}


def secured(server):
    """Whether the connection is under TLS (after STARTTLS or from the start)."""
    return server.transport is not None and server.transport.get_extra_info("ssl_object") is not None


class Handler:
    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        log({"event": "message", "tls": secured(server), "helo": session.host_name or "",
             "from": envelope.mail_from, "rcpt": list(envelope.rcpt_tos),
             "data": base64.b64encode(raw).decode(), "parsed": parsed(raw)})
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--modo", default="plain", choices=["plain", "starttls", "ssl"])
    parser.add_argument("--cert", default="")
    parser.add_argument("--key", default="")
    parser.add_argument("--usuario", default="")
    args = parser.parse_args()
    login, _, password = args.usuario.partition(":")

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == login \
            and auth_data.password.decode() == password
        got = auth_data.login.decode() if isinstance(auth_data, LoginPassword) else ""
        log({"event": "auth", "tls": secured(server), "login": got, "ok": ok})
        return AuthResult(success=ok, handled=False)

    context = None
    if args.modo != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    def factory():
        return SMTP(Handler(), hostname="lumo-teste", decode_data=False, enable_SMTPUTF8=True,
                    tls_context=context if args.modo == "starttls" else None,
                    require_starttls=False, authenticator=authenticator if login else None,
                    auth_required=False, auth_require_tls=False)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, "127.0.0.1", 0, ssl=context if args.modo == "ssl" else None))
    log_port = server.sockets[0].getsockname()[1]
    sys.stdout.write("PORT %d\n" % log_port)
    sys.stdout.flush()
    loop.run_forever()


if __name__ == "__main__":
    main()
