"""Serves the web build's site folder on 127.0.0.1 as a plain static host would: no special
headers (no cross-origin isolation), the right types for .wasm and .webmanifest. Prints the
address once it listens.

    serve.py --root DIR [--port N] [--query TEXT]

--query is added to the printed address (e.g. feed=http://127.0.0.1:8765 for the local feed).
"""
import argparse
import functools
import http.server
import sys

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".js": "text/javascript", ".data": "application/octet-stream"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, format, *args):  # noqa: A002  one line per request on stderr
        sys.stderr.write("web: " + (format % args) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--query", default="")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        address = f"http://127.0.0.1:{server.server_address[1]}/"
        print(address + (f"?{args.query}" if args.query else ""), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
