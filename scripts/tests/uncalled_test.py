#!/usr/bin/env python3
"""scripts/uncalled on a tiny tree of its own, built with Ninja like the real one: a dead
function with a switch (whose jump table points into it), the virtual functions of a class
nothing makes, a file-local function only a dead one calls, a function only the inline virtual
function of a class nothing makes calls, and a header function nobody names are all found; what
main reaches, through a switch, a vtable, a file-local or a header function, is not. Header
functions only a test uses are found apart, beside a member of the same class main uses."""
import os
import shutil
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "uncalled")

SOURCES = {
    "libs/x/include/x.hpp": """#pragma once
struct Shape {
    virtual ~Shape();
    virtual int sides() const;
};
struct Never {
    virtual ~Never();
    virtual int corners() const;
};
// Its vtable is emitted with the destructor, and names the inline ok().
struct Probe {
    virtual ~Probe();
    virtual bool ok() const { return probe_ok(); }
    static bool probe_ok();
};
Shape* make_shape();
int live_switch(int v);
int dead_switch(int v);
inline int header_used() { return 2; }
inline int never_named_anywhere() { return 3; }
struct Box {
    int size() const { return 1; }
    int peek() const { return 2; }
};
inline int only_tests_use() { return 4; }
""",
    "libs/x/src/x.cpp": """#include "x.hpp"
Shape::~Shape() = default;
int Shape::sides() const { return 4; }
Shape* make_shape() { return new Shape(); }
Never::~Never() = default;
Probe::~Probe() = default;
bool Probe::probe_ok() { return true; }
namespace {
int live_local(int v) { return v + 1; }
int dead_local(int v) { return v * 2; }
}
int Never::corners() const { return 8; }
int live_switch(int v) {
    switch (v) { case 0: return 5; case 1: return 9; case 2: return 4; case 3: return 7; case 4: return 1;
                 case 5: return 3; case 6: return 8; default: return live_local(v); }
}
int dead_switch(int v) {
    switch (v) { case 0: return 3; case 1: return 7; case 2: return 9; case 3: return 11; case 4: return 2;
                 case 5: return 6; case 6: return 13; default: return dead_local(v); }
}
""",
    "app/shell/main.cpp": """#include "x.hpp"
int main(int argc, char**) { Shape* s = make_shape(); int n = s->sides() + live_switch(argc) + header_used();
    delete s; return n + Box{}.size(); }
""",
    "app/invoke/main.cpp": "int main() { return 0; }\n",
    "app/server/main.cpp": "int main() { return 0; }\n",
    "libs/x/tests/x_test.cpp": """#include "x.hpp"
int main() { return Box{}.peek() + only_tests_use() + Box{}.size(); }
""",
}
PROGRAMS = {"app/shell/orvane-todo": ["app/shell/main.cpp", "libs/x/src/x.cpp"],
            "app/invoke/orvane-invoke": ["app/invoke/main.cpp"],
            "app/server/orvane-server": ["app/server/main.cpp"],
            "libs/x/x_tests": ["libs/x/tests/x_test.cpp"]}


def main():
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "scripts"))
        shutil.copy(SCRIPT, os.path.join(root, "scripts", "uncalled"))
        open(os.path.join(root, "scripts", "uncalled.allow"), "w").close()
        for path, text in SOURCES.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        build = os.path.join(root, "build")
        os.makedirs(build)
        lines = ["rule cxx", "  command = c++ -O0 -std=c++20 -I../libs/x/include -c $in -o $out",
                 "rule link", "  command = c++ $in -o $out"]
        for program, sources in PROGRAMS.items():
            objects = []
            for source in sources:
                folder, name = os.path.split(source)
                # The object path CMake gives: <folder>/CMakeFiles/<target>.dir/<file>.o
                top = folder.split("/src")[0].split("/tests")[0]
                rest = os.path.relpath(source, top)
                obj = f"{top}/CMakeFiles/{os.path.basename(program)}.dir/{rest}.o"
                lines.append(f"build {obj}: cxx ../{source}")
                objects.append(obj)
            lines.append(f"build {program}: link {' '.join(objects)}")
        with open(os.path.join(build, "build.ninja"), "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run(["ninja", "-C", build], check=True, capture_output=True)
        listed = subprocess.run([sys.executable, os.path.join(root, "scripts", "uncalled"), "--build", build, "--list"],
                                capture_output=True, text=True, check=True).stdout
        names = {line.split(": ", 1)[1] for line in listed.splitlines()}
        want = {"dead_switch(int)", "Never::corners() const", "Never::~Never()", "never_named_anywhere",
                "(anonymous namespace)::dead_local(int)", "Probe::probe_ok()", "Probe::~Probe()"}
        assert want <= names, listed
        for live in ("live_switch(int)", "Shape::sides() const", "Shape::~Shape()", "make_shape()", "header_used",
                     "(anonymous namespace)::live_local(int)"):
            assert live not in names, (live, listed)
        assert {"Box::peek  (only tests use it)", "only_tests_use  (only tests use it)"} <= names, listed
        assert not any(n.startswith("Box::size") for n in names), listed
        failed = subprocess.run([sys.executable, os.path.join(root, "scripts", "uncalled"), "--build", build],
                                capture_output=True, text=True)
        assert failed.returncode == 1 and "dead_switch(int)" in failed.stderr, failed
        assert "only tests use it" in failed.stderr and "Box::peek" in failed.stderr, failed
    print("ok")


if __name__ == "__main__":
    main()
