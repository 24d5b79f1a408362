"""generate.py --check: the shipped files are compared with what the sources generate."""

import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402


class GenerateCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files, cls.texts = generate.build()

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="volley-content-")
        self.addCleanup(shutil.rmtree, self.root)
        self.data = os.path.join(self.root, "Data")
        os.makedirs(self.data)
        for name, value in self.files.items():
            with open(os.path.join(self.data, name), "w", encoding="utf-8", newline="\n") as f:
                f.write(generate.json_text(value))
        self.table = os.path.join(self.root, "localization.tsv")
        shutil.copyfile(generate.TABLE_PATH, self.table)

    def check(self):
        return generate.check_against(self.files, self.texts, self.data, self.table)

    def test_the_shipped_assets_match_their_sources(self):
        self.assertIsNone(generate.check_against(self.files, self.texts))
        self.assertIsNone(self.check())

    def test_the_first_differing_file_is_named_with_its_line(self):
        names = sorted(self.files)
        path = os.path.join(self.data, names[1])
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        lines[2] += " "
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))
        problem = self.check()
        self.assertIn(names[1], problem)
        self.assertIn("at line 3", problem)

        os.remove(os.path.join(self.data, names[0]))
        self.assertIn(names[0] + " is missing", self.check(), "files are checked in name order")

    def test_a_stale_localization_row_is_found(self):
        self.assertTrue(self.texts.rows, "the content owns localization rows")
        key = sorted(self.texts.rows)[0]
        with open(self.table, encoding="utf-8") as f:
            text = f.read()
        lines = text.split("\n")
        index = next(i for i, line in enumerate(lines) if line.split("\t", 1)[0] == key)
        lines[index] = key + "\t" + "\t".join(["stale"] * len(generate.LANGUAGES))
        with open(self.table, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines))
        self.assertIn(f"at line {index + 1}", self.check())


if __name__ == "__main__":
    unittest.main()
