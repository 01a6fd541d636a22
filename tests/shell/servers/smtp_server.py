#!/usr/bin/env python3
"""A local SMTP server for the feedback mail tests (aiosmtpd, plain text, no TLS) on 127.0.0.1 at a
free port, printed as the first line. "accept" prints every mail it takes as one JSON line;
"refuse" answers every recipient with 550. Ends by itself after 60 s."""
import json
import socket
import sys
import threading
import time

from aiosmtpd.controller import Controller


class Handler:
    def __init__(self, refuse):
        self.refuse = refuse

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse:
            return "550 5.7.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        print(json.dumps({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                          "data": envelope.content.decode("utf-8", "replace")}), flush=True)
        return "250 Message accepted"


def main():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    controller = Controller(Handler(sys.argv[1] == "refuse"), hostname="127.0.0.1", port=port)
    controller.start()
    print(port, flush=True)
    end = threading.Event()
    end.wait(60)
    controller.stop()


if __name__ == "__main__":
    main()
