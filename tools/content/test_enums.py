"""The enumerations the content generator writes as numbers match the game's C++ enumerations."""

import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import common  # noqa: E402

CATALOGUES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "src", "catalogues")
ENUM = re.compile(r"enum\s+class\s+(\w+)\s*(?::\s*[\w:]+)?\s*\{([^}]*)\}", re.S)


def cpp_enum(header, name):
    """{enumerator: value} of `enum class name` in src/catalogues/<header> (explicit values only)."""
    with open(os.path.join(CATALOGUES, header), encoding="utf-8") as f:
        text = re.sub(r"//[^\n]*", "", f.read())
    for match in ENUM.finditer(text):
        if match.group(1) != name:
            continue
        values = {}
        for item in match.group(2).split(","):
            item = item.strip()
            if not item:
                continue
            key, _, value = item.partition("=")
            if not value:
                raise AssertionError(f"{header}: {name}::{key.strip()} has no explicit value")
            values[key.strip()] = int(value.strip(), 0)
        return values
    raise AssertionError(f"{header} declares no enum class {name}")


class EnumerationsMatchTheGame(unittest.TestCase):
    def assert_named(self, header, name, python_values):
        """python_values: {C++ enumerator: the generator's value}; each must equal the C++ value."""
        cpp = cpp_enum(header, name)
        for enumerator, value in python_values.items():
            with self.subTest(enum=name, enumerator=enumerator):
                self.assertIn(enumerator, cpp)
                self.assertEqual(value, cpp[enumerator])

    def test_quality_money_and_item_kinds(self):
        self.assert_named("Quality.h", "Quality", {
            "q1": common.Q1, "q2": common.Q2, "q3": common.Q3, "q4": common.Q4, "q5": common.Q5})
        self.assert_named("Price.h", "MoneyType", {
            "Soft": common.SOFT, "Hard": common.HARD, "Offer": common.OFFER, "Key1": common.KEY1,
            "Key2": common.KEY2, "Energy": common.ENERGY})
        self.assert_named("PlayerEquipmentItemType.h", "PlayerEquipmentItemType", {
            "w": common.ITEM_WEAPON, "r": common.ITEM_RING, "a": common.ITEM_ARMOR})

    def test_reward_types(self):
        names = {
            "R_SOFT": "MoneySoft", "R_HARD": "MoneyHard", "R_SKIN": "SkinUnlock",
            "R_WEAPON": "WeaponUnlock", "R_SOFT_BY_LEVEL": "MoneySoftByLevel",
            "R_RANDOM_WEAPON": "RandomWeapon", "R_RANDOM_HERO": "RandomHero", "R_NO_ADS": "NoAds",
            "R_OFFER": "Offer", "R_KEY1": "Key1", "R_KEY2": "Key2", "R_NEW_WORLD": "NewWorldUnlocked",
            "R_LEAGUE": "LeagueUnlock", "R_ENERGY": "Energy", "R_EQUIP_ITEM": "EquipItem",
            "R_MINER": "Miner", "R_VIP": "Vip",
        }
        declared = {n for n in dir(common) if n.startswith("R_")}
        self.assertEqual(declared, set(names), "every reward constant of the generator is checked")
        self.assert_named("Reward.h", "RewardType", {names[n]: getattr(common, n) for n in names})

    def test_perk_types_by_name(self):
        self.assert_named("PerkType.h", "PerkType", common.PERK)

    def test_quest_types_in_value_order(self):
        cpp = cpp_enum("QuestType.h", "QuestType")
        self.assertEqual(common.QUEST_TYPES, sorted(cpp, key=cpp.get))
        self.assertEqual(sorted(cpp.values()), list(range(len(cpp))))


if __name__ == "__main__":
    unittest.main()
