#!/usr/bin/env python3
"""The layer check reports each include of a header of a higher library, or
of a window library from a logic library, with its file and line; run by CTest."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402

CMAKE = """
talvem_library(base)
talvem_library(base_ui USES base)
talvem_library(low USES base)  # a comment
talvem_library(high USES base
                         low)
talvem_library(low_ui USES base_ui low high)
"""

LAYERS = """# bottom to top
base     src/base
base_ui  src/base/ui   ui
low      src/low
high     src/high
low_ui   src/low/ui    ui
"""


class IncludeCheck(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "cmake"))
        with open(os.path.join(root, "cmake", "Layers.txt"), "w") as f:
            f.write(LAYERS)
        os.makedirs(os.path.join(root, "src"))
        with open(os.path.join(root, "src", "CMakeLists.txt"), "w") as f:
            f.write(CMAKE)
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        return root

    def check(self, files):
        root = self.tree(files)
        layers = check_layers.Layers(root)
        return [(rel, line, header) for rel, line, header, _, _ in check_layers.upward_includes(layers, root)]

    def test_downward_and_own_includes_pass(self):
        self.assertEqual(self.check({
            "src/high/A.cpp": '#include "high/A.h"\n#include "low/B.h"\n#include <vector>\n#include "base/C.h"\n',
            "src/low/ui/W.cpp": '#include "base/ui/Q.h"\n#include "high/A.h"\n',
        }), [])

    def test_an_upward_include_is_named_by_file_and_line(self):
        self.assertEqual(self.check({
            "src/low/B.cpp": '#include "low/B.h"\n\n#include "base/C.h"\n  #  include "high/A.h"\n',
        }), [("src/low/B.cpp", 4, "high/A.h")])

    def test_a_logic_library_may_not_include_a_window_library_even_below_it(self):
        self.assertEqual(self.check({"src/high/A.cpp": '#include "base/ui/Q.h"\n'}),
                         [("src/high/A.cpp", 1, "base/ui/Q.h")])

    def test_the_ui_folder_belongs_to_its_own_library(self):
        self.assertEqual(self.check({"src/low/L.h": '#include "low/ui/W.h"\n'}),
                         [("src/low/L.h", 1, "low/ui/W.h")])


    def test_an_include_of_a_library_not_declared_is_named(self):
        root = self.tree({"src/low/ui/W.cpp": '#include "base/C.h"\n#include "low/B.h"\n',
                          "src/high/A.cpp": '#include "low/B.h"\n'})
        layers = check_layers.Layers(root)
        self.assertEqual([(rel, line) for rel, line, *_ in check_layers.undeclared_includes(layers, root)],
                         [("src/low/ui/W.cpp", 1)])


if __name__ == "__main__":
    unittest.main()
