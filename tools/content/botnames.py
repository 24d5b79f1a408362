"""Names the bots wear (BotNames.json): one list for most languages, one each for Japanese and
Korean players."""

DEFAULT = """
Alex Max Luna Viktor Sofia Leo Mia Ivan Nina Oscar Zara Felix Hugo Elena Marco Yara Tomas Ines
Pavel Olga Diego Chloe Emil Lena Rafael Anya Bruno Clara Dmitri Freya Gustav Hanna Jonas Kira
Lucas Maya Nico Petra Quinn Rosa Sami Tara Ulla Vera Wade Xenia Yuri Zoe Mateo Greta
AxeMaster ShadowFox IronWolf NightOwl SilentBlade CrazyCat Thunder Blizzard Rocket Ninja42
ProThrower LuckyStrike DarkKnight Firestorm Panda Tiger Viper Falcon Ghost Hunter Maverick Nomad
Raven Storm Titan Rebel Spark Comet Turbo Blaze Frost Echo Pixel Glitch Cookie Muffin Pickle
Waffle Noodle Coconut Potato Taco Bubbles Sparky Rusty Dusty Chief Ace Dash Bolt Zero Nova Orion
Atlas BoomerangKid SpinDoctor HatchetJack xXAxeXx NoobHunter TheThrower Kaboom SirThrowsALot
"""

JAPANESE = """
ハルト ソウタ ユウト ハルキ レン ミナト アオイ ユイ サクラ ヒナタ リン メイ ユナ コハル ミオ カイト
ダイキ ショウ タクミ リク ケンタ ナオキ シュン ツバサ ヒロ マコト アヤ エミ カナ ナナ 翔太 大翔
蓮 湊 陽翔 結衣 陽葵 凛 美咲 彩花 健太 拓海 悠真 颯太 優斗 莉子 さくら ほたる つばめ かえで ゆき
そら ひかり みどり はやて いなずま もち だんご おにぎり わさび うめぼし てんぷら すし太郎 ネコ丸
タヌキ キツネ クマ トラ リュウ ケン テツ ゴロー タロウ ジロウ サムライ ニンジャ丸 カタナ 流星 疾風
雷電 炎丸 氷牙 月影 星空 黒猫 白狼 赤鬼 青龍 無双 斧名人 投げ名人 ブーメラン マサル アキラ
ヤマト シオン ルイ ソラト ユズ モモ アンズ ヒカル シズク イオリ
"""

KOREAN = """
민준 서준 도윤 예준 시우 하준 주원 지호 지후 준우 서연 서윤 지우 서현 하은 하윤 민서 지유 윤서
채원 수아 예린 다은 은우 건우 우진 선우 현우 유준 연우 정우 승현 지훈 태윤 소율 아린 나은 유나
시아 하린 불꽃전사 번개 호랑이 곰돌이 토끼 여우 늑대 독수리 용사 전사 마법사 닌자 사무라이
해적왕 기사 검객 명사수 도끼왕 무적 최강자 고수 초보 뉴비 감자 고구마 떡볶이 김밥 만두 라면
치킨 피자 별빛 달빛 하늘 바다 구름 바람 태양 폭풍 천둥 불사조 흑표범 백호 청룡 주작 현무
부메랑 표창왕 던지기왕 날쌘돌이 번개손 강철주먹 바람돌이 꼬마전사 밤하늘
도현 민재 재윤 서진 하람 다온 로운 이안 새봄 한결
"""


def build():
    lists = {"namesDefault": DEFAULT.split(), "namesJP": JAPANESE.split(),
             "namesKR": KOREAN.split()}
    for key, names in lists.items():
        if len(set(names)) != len(names):
            raise ValueError(f"{key}: a name is listed twice")
    return lists
