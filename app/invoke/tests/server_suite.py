"""The server suite's own helpers (app/server/tests), for the tests that run orvane-invoke against a
throwaway orvane-server: the server and its TLS connections, the realtime socket, and the release
folder it serves."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server", "tests"))
from live_socket import Live  # noqa: E402
from release_server import minisign_key, serve_release  # noqa: E402
from server_fixture import FastConnection, Server  # noqa: E402

__all__ = ["FastConnection", "Live", "Server", "minisign_key", "serve_release"]
