"""Tests of the layer check over small trees made for each case."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_includes  # noqa: E402


class CheckIncludesTest(unittest.TestCase):
    def tree(self, files: dict[str, str]) -> Path:
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return root

    def test_includes_that_look_down_or_sideways_in_the_fight_pass(self):
        root = self.tree({
            "src/platform/engine/Log.h": "",
            "src/core/Core.h": '#include "platform/engine/Log.h"\n',
            "src/combat/Character.h": '#include "core/Core.h"\n#include "match/GameCore.h"\n',
            "src/match/GameCore.h": '#include "combat/Character.h"\n',
            "src/app/main.cpp": '#include "combat/Character.h"\n#include <vector>\n#include "generated.h"\n',
            "tests/core/CoreTest.cpp": '#include "app/main.cpp"\n#include "../combat/Support.h"\n',
            "tests/combat/Support.h": "",
        })
        self.assertEqual(check_includes.check(root), [])

    def test_each_upward_include_is_named_with_its_file_and_line(self):
        root = self.tree({
            "src/core/Core.cpp": '// start-up\n#include "core/Core.h"\n#include "match/GameCore.h"\n',
            "src/core/Core.h": "",
            "src/match/GameCore.h": '#include "ai/Bot.h"\n',
            "src/ai/Bot.h": "",
            "src/combat/Hit.cpp": '  #  include "Hit.h"\n#include "../ai/Bot.h"\n',
            "src/combat/Hit.h": "",
            "src/profile/Player.cpp": '#include "../../tests/Helper.h"\n',
            "tests/Helper.h": "",
        })
        self.assertEqual(sorted(check_includes.check(root)), sorted([
            "src/core/Core.cpp:3: core includes match/GameCore.h, which is in the higher layer match",
            "src/match/GameCore.h:1: match includes ai/Bot.h, which is in the higher layer ai",
            "src/combat/Hit.cpp:2: combat includes ../ai/Bot.h, which is in the higher layer ai",
            "src/profile/Player.cpp:1: includes ../../tests/Helper.h from tests/, which src/ must not use",
        ]))

    def test_a_folder_without_a_place_in_the_order_fails(self):
        root = self.tree({"src/network/Peer.cpp": '#include "core/Core.h"\n', "src/core/Core.h": ""})
        self.assertEqual(check_includes.check(root), [
            "src/network/: a folder the layer order does not place (tools/layers/check_includes.py)"])

    def test_the_command_fails_on_a_fault_and_passes_on_the_repository(self):
        root = self.tree({"src/core/A.cpp": '#include "app/B.h"\n', "src/app/B.h": ""})
        self.assertEqual(check_includes.main(["check", str(root)]), 1)
        self.assertEqual(check_includes.main(["check", str(root / "missing")]), 2)
        self.assertEqual(check_includes.main(["check"]), 0, "the repository itself looks down")


if __name__ == "__main__":
    unittest.main()
