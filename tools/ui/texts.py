"""The interface's own texts: key | ru | en | es | pt | fr | de | ja | ko | zh-CN | zh-TW | th."""

UI_TEXTS = """
play | Играть | Play | Jugar | Jogar | Jouer | Spielen | プレイ | 플레이 | 开始 | 開始 | เล่น
home | Домой | Home | Inicio | Início | Accueil | Start | ホーム | 홈 | 主页 | 主頁 | หน้าหลัก
close | Закрыть | Close | Cerrar | Fechar | Fermer | Schließen | 閉じる | 닫기 | 关闭 | 關閉 | ปิด
shop | Магазин | Shop | Tienda | Loja | Boutique | Shop | ショップ | 상점 | 商店 | 商店 | ร้านค้า
shop_coins | Монеты | Coins | Monedas | Moedas | Pièces | Münzen | コイン | 코인 | 金币 | 金幣 | เหรียญ
shop_gems | Кристаллы | Gems | Gemas | Gemas | Gemmes | Edelsteine | ジェム | 보석 | 宝石 | 寶石 | อัญมณี
shop_free | Бесплатно | Free | Gratis | Grátis | Gratuit | Gratis | 無料 | 무료 | 免费 | 免費 | ฟรี
shop_energy | Энергия | Energy | Energía | Energia | Énergie | Energie | エネルギー | 에너지 | 体力 | 體力 | พลังงาน
leaderboards | Рейтинг | Leaderboards | Clasificación | Classificação | Classements | Bestenlisten | ランキング | 순위표 | 排行榜 | 排行榜 | กระดานผู้นำ
quests | Задания | Quests | Misiones | Missões | Quêtes | Aufgaben | クエスト | 퀘스트 | 任务 | 任務 | ภารกิจ
skins | Герои | Heroes | Héroes | Heróis | Héros | Helden | ヒーロー | 영웅 | 英雄 | 英雄 | ฮีโร่
worlds | Миры | Worlds | Mundos | Mundos | Mondes | Welten | ワールド | 월드 | 世界 | 世界 | โลก
equipment | Снаряжение | Equipment | Equipo | Equipamento | Équipement | Ausrüstung | 装備 | 장비 | 装备 | 裝備 | อุปกรณ์
trophy_road | Путь трофеев | Trophy Road | Ruta de trofeos | Rota de troféus | Route des trophées | Trophäenpfad | トロフィーロード | 트로피 로드 | 奖杯之路 | 獎盃之路 | เส้นทางถ้วยรางวัล
daily_bonus | Ежедневный бонус | Daily Bonus | Bono diario | Bônus diário | Bonus quotidien | Tagesbonus | デイリーボーナス | 일일 보너스 | 每日奖励 | 每日獎勵 | โบนัสรายวัน
miner | Шахта | Mine | Mina | Mina | Mine | Mine | 鉱山 | 광산 | 矿场 | 礦場 | เหมือง
vip | VIP | VIP | VIP | VIP | VIP | VIP | VIP | VIP | VIP | VIP | VIP
special_offer | Спецпредложение | Special Offer | Oferta especial | Oferta especial | Offre spéciale | Sonderangebot | 特別オファー | 특별 제안 | 特惠 | 特惠 | ข้อเสนอพิเศษ
offer_wall | Задания за награды | Earn Gems | Gana gemas | Ganhe gemas | Gagner des gemmes | Edelsteine verdienen | ジェムを獲得 | 보석 얻기 | 赚取宝石 | 賺取寶石 | รับอัญมณี
game_modes | Режимы | Game Modes | Modos de juego | Modos de jogo | Modes de jeu | Spielmodi | ゲームモード | 게임 모드 | 游戏模式 | 遊戲模式 | โหมดเกม
campaign | Кампания | Campaign | Campaña | Campanha | Campagne | Kampagne | キャンペーン | 캠페인 | 战役 | 戰役 | แคมเปญ
boss_fight | Бой с боссом | Boss Fight | Jefe final | Luta contra chefe | Combat de boss | Bosskampf | ボス戦 | 보스전 | 首领战 | 首領戰 | สู้บอส
weapons | Оружие | Weapons | Armas | Armas | Armes | Waffen | 武器 | 무기 | 武器 | 武器 | อาวุธ
info | Об игре | About | Acerca de | Sobre | À propos | Info | 情報 | 정보 | 关于 | 關於 | เกี่ยวกับ
info_text | Бросай оружие, побеждай и становись сильнее! | Throw, win and grow stronger! | ¡Lanza, gana y hazte más fuerte! | Arremesse, vença e fique mais forte! | Lance, gagne et deviens plus fort ! | Wirf, gewinne und werde stärker! | 投げて、勝って、強くなろう！ | 던지고, 이기고, 강해지세요! | 投掷、胜利、变得更强！ | 投擲、勝利、變得更強！ | ขว้าง ชนะ และแข็งแกร่งขึ้น!
profile | Профиль | Profile | Perfil | Perfil | Profil | Profil | プロフィール | 프로필 | 个人资料 | 個人資料 | โปรไฟล์
results | Итоги | Results | Resultados | Resultados | Résultats | Ergebnisse | 結果 | 결과 | 结果 | 結果 | ผลลัพธ์
pause | Пауза | Paused | Pausa | Pausa | Pause | Pause | 一時停止 | 일시 정지 | 暂停 | 暫停 | หยุดชั่วคราว
continue | Продолжить | Continue | Continuar | Continuar | Continuer | Weiter | 続ける | 계속 | 继续 | 繼續 | ดำเนินการต่อ
leave_game | Выйти из боя | Leave match | Abandonar | Sair da partida | Quitter le match | Match verlassen | 試合を抜ける | 경기 나가기 | 离开比赛 | 離開比賽 | ออกจากแมตช์
leave_game_confirm | Покинуть бой? Прогресс боя будет потерян. | Leave the match? Its progress will be lost. | ¿Abandonar la partida? Se perderá su progreso. | Sair da partida? O progresso será perdido. | Quitter le match ? Sa progression sera perdue. | Match verlassen? Der Fortschritt geht verloren. | 試合を抜けますか？進行状況は失われます。 | 경기를 나갈까요? 진행 상황이 사라집니다. | 离开比赛？进度将会丢失。 | 離開比賽？進度將會遺失。 | ออกจากแมตช์? ความคืบหน้าจะหายไป
menu | Меню | Menu | Menú | Menu | Menu | Menü | メニュー | 메뉴 | 菜单 | 選單 | เมนู
not_enough_coins | Не хватает монет | Not enough coins | Monedas insuficientes | Moedas insuficientes | Pas assez de pièces | Nicht genug Münzen | コインが足りません | 코인이 부족합니다 | 金币不足 | 金幣不足 | เหรียญไม่พอ
not_enough_gems | Не хватает кристаллов | Not enough gems | Gemas insuficientes | Gemas insuficientes | Pas assez de gemmes | Nicht genug Edelsteine | ジェムが足りません | 보석이 부족합니다 | 宝石不足 | 寶石不足 | อัญมณีไม่พอ
not_enough_energy | Не хватает энергии | Not enough energy | Energía insuficiente | Energia insuficiente | Pas assez d'énergie | Nicht genug Energie | エネルギーが足りません | 에너지가 부족합니다 | 体力不足 | 體力不足 | พลังงานไม่พอ
get_gems | Получить кристаллы | Get gems | Conseguir gemas | Obter gemas | Obtenir des gemmes | Edelsteine holen | ジェムを入手 | 보석 받기 | 获取宝石 | 獲取寶石 | รับอัญมณี
to_shop | В магазин | To the shop | A la tienda | Ir à loja | Vers la boutique | Zum Shop | ショップへ | 상점으로 | 前往商店 | 前往商店 | ไปที่ร้านค้า
rate_us | Оцените игру | Rate us | Valóranos | Avalie-nos | Notez-nous | Bewerte uns | 評価する | 평가하기 | 给我们评分 | 給我們評分 | ให้คะแนนเรา
privacy | Конфиденциальность | Privacy | Privacidad | Privacidade | Confidentialité | Datenschutz | プライバシー | 개인정보 | 隐私 | 隱私 | ความเป็นส่วนตัว
accept | Принять | Accept | Aceptar | Aceitar | Accepter | Akzeptieren | 同意する | 동의 | 同意 | 同意 | ยอมรับ
reward | Награда | Reward | Recompensa | Recompensa | Récompense | Belohnung | 報酬 | 보상 | 奖励 | 獎勵 | รางวัล
chest | Сундук | Chest | Cofre | Baú | Coffre | Truhe | 宝箱 | 상자 | 宝箱 | 寶箱 | หีบ
level_up | Новый уровень! | Level up! | ¡Subes de nivel! | Subiu de nível! | Niveau supérieur ! | Levelaufstieg! | レベルアップ！ | 레벨 업! | 升级！ | 升級！ | เลเวลอัป!
choose_perk | Выберите навык | Choose a perk | Elige una ventaja | Escolha uma vantagem | Choisis un atout | Wähle einen Vorteil | パークを選択 | 특전 선택 | 选择技能 | 選擇技能 | เลือกความสามารถ
second_life | Вторая жизнь | Second life | Segunda vida | Segunda vida | Seconde vie | Zweites Leben | セカンドライフ | 두 번째 생명 | 第二条命 | 第二條命 | ชีวิตที่สอง
game_bonus | Бонус | Bonus | Bonificación | Bônus | Bonus | Bonus | ボーナス | 보너스 | 奖励加成 | 獎勵加成 | โบนัส
ad_loading | Загрузка рекламы… | Loading the video… | Cargando el vídeo… | Carregando o vídeo… | Chargement de la vidéo… | Video wird geladen … | 動画を読み込み中… | 동영상 로딩 중… | 正在加载视频… | 正在載入影片… | กำลังโหลดวิดีโอ…
next_arena | Следующая арена | Next arena | Siguiente arena | Próxima arena | Arène suivante | Nächste Arena | 次のアリーナ | 다음 아레나 | 下一竞技场 | 下一競技場 | อารีน่าถัดไป
item | Предмет | Item | Objeto | Item | Objet | Gegenstand | アイテム | 아이템 | 物品 | 物品 | ไอเทม
upgrade | Улучшить | Upgrade | Mejorar | Melhorar | Améliorer | Verbessern | 強化 | 강화 | 升级 | 升級 | อัปเกรด
perk | Навык | Perk | Ventaja | Vantagem | Atout | Vorteil | パーク | 특전 | 技能 | 技能 | ความสามารถ
skin | Герой | Hero | Héroe | Herói | Héros | Held | ヒーロー | 영웅 | 英雄 | 英雄 | ฮีโร่
tutorial_move | Двигайтесь джойстиком | Move with the stick | Muévete con el joystick | Mova-se com o direcional | Déplace-toi avec le joystick | Bewege dich mit dem Stick | スティックで移動 | 스틱으로 이동하세요 | 用摇杆移动 | 用搖桿移動 | ใช้จอยสติ๊กเพื่อเคลื่อนที่
tutorial_fire | Нажмите, чтобы бросить | Tap to throw | Toca para lanzar | Toque para arremessar | Touche pour lancer | Tippe zum Werfen | タップして投げる | 탭하여 던지기 | 点击投掷 | 點擊投擲 | แตะเพื่อขว้าง
tutorial_kill | Победите двух врагов | Defeat two enemies | Derrota a dos enemigos | Derrote dois inimigos | Bats deux ennemis | Besiege zwei Gegner | 敵を2体倒そう | 적 두 명을 물리치세요 | 击败两个敌人 | 擊敗兩個敵人 | เอาชนะศัตรูสองคน
disconnected | Нет соединения | Connection lost | Conexión perdida | Conexão perdida | Connexion perdue | Verbindung verloren | 接続が切れました | 연결이 끊겼습니다 | 连接已断开 | 連線已中斷 | การเชื่อมต่อขาดหาย
level_short | Ур. {0} | Lv. {0} | Nv. {0} | Nv. {0} | Niv. {0} | St. {0} | Lv. {0} | Lv. {0} | {0}级 | {0}級 | Lv. {0}
ingame_level | Уровень {0} | Level {0} | Nivel {0} | Nível {0} | Niveau {0} | Stufe {0} | レベル {0} | 레벨 {0} | 等级 {0} | 等級 {0} | เลเวล {0}
br_fight | В бой! | Fight! | ¡A luchar! | Lutem! | Au combat ! | Kämpft! | ファイト！ | 전투 시작! | 开战！ | 開戰！ | สู้!
streak_by | <color=#{2}>{0}</color> — {1} | <color=#{2}>{0}</color> by {1} | <color=#{2}>{0}</color> de {1} | <color=#{2}>{0}</color> de {1} | <color=#{2}>{0}</color> par {1} | <color=#{2}>{0}</color> von {1} | {1}の<color=#{2}>{0}</color> | {1}의 <color=#{2}>{0}</color> | {1} <color=#{2}>{0}</color> | {1} <color=#{2}>{0}</color> | <color=#{2}>{0}</color> โดย {1}
watch_video | Смотреть видео | Watch a video | Ver un vídeo | Assistir a um vídeo | Regarder une vidéo | Video ansehen | 動画を見る | 동영상 보기 | 观看视频 | 觀看影片 | ดูวิดีโอ
revive | Возродиться | Revive | Revivir | Reviver | Revivre | Wiederbeleben | 復活 | 부활 | 复活 | 復活 | ฟื้นคืนชีพ
bonus_heal | Восстановить здоровье за видео? | Restore your health for a video? | ¿Recuperar la salud por un vídeo? | Recuperar a saúde por um vídeo? | Restaurer ta santé contre une vidéo ? | Gesundheit für ein Video auffüllen? | 動画で体力を回復しますか？ | 동영상을 보고 체력을 회복할까요? | 观看视频恢复生命？ | 觀看影片恢復生命？ | ดูวิดีโอเพื่อฟื้นพลังชีวิต?
bonus_perk | Новый навык за видео? | A new perk for a video? | ¿Una ventaja nueva por un vídeo? | Uma nova vantagem por um vídeo? | Un nouvel atout contre une vidéo ? | Ein neuer Vorteil für ein Video? | 動画で新しいパークを獲得しますか？ | 동영상을 보고 새 특전을 받을까요? | 观看视频获得新技能？ | 觀看影片獲得新技能？ | ดูวิดีโอเพื่อรับความสามารถใหม่?
bonus_damage | Больше урона за видео? | More damage for a video? | ¿Más daño por un vídeo? | Mais dano por um vídeo? | Plus de dégâts contre une vidéo ? | Mehr Schaden für ein Video? | 動画で攻撃力アップしますか？ | 동영상을 보고 피해량을 늘릴까요? | 观看视频提升伤害？ | 觀看影片提升傷害？ | ดูวิดีโอเพื่อเพิ่มความเสียหาย?
bonus_maxhealth | Больше здоровья за видео? | More health for a video? | ¿Más salud por un vídeo? | Mais saúde por um vídeo? | Plus de santé contre une vidéo ? | Mehr Gesundheit für ein Video? | 動画で最大体力アップしますか？ | 동영상을 보고 최대 체력을 늘릴까요? | 观看视频提升生命上限？ | 觀看影片提升生命上限？ | ดูวิดีโอเพื่อเพิ่มพลังชีวิตสูงสุด?
mode_io | Арена на всех | Free for all | Todos contra todos | Todos contra todos | Chacun pour soi | Jeder gegen jeden | バトルアリーナ | 개인전 | 混战 | 混戰 | ตะลุมบอน
mode_battle_royale | Королевская битва | Battle Royale | Battle Royale | Battle Royale | Battle Royale | Battle Royale | バトルロイヤル | 배틀로얄 | 大逃杀 | 大逃殺 | แบทเทิลรอยัล
reconnect | Переподключиться | Reconnect | Reconectar | Reconectar | Se reconnecter | Neu verbinden | 再接続 | 다시 연결 | 重新连接 | 重新連線 | เชื่อมต่อใหม่
get_x | Получить ×{0} | Get ×{0} | Obtener ×{0} | Obter ×{0} | Obtenir ×{0} | ×{0} holen | ×{0} 獲得 | ×{0} 받기 | 获得 ×{0} | 獲得 ×{0} | รับ ×{0}
game_result_level | Уровень | Level | Nivel | Nível | Niveau | Stufe | レベル | 레벨 | 等级 | 等級 | เลเวล
victory | Победа! | Victory! | ¡Victoria! | Vitória! | Victoire ! | Sieg! | 勝利！ | 승리! | 胜利！ | 勝利！ | ชัยชนะ!
time | Время | Time | Tiempo | Tempo | Temps | Zeit | 時間 | 시간 | 时间 | 時間 | เวลา
kills | Убийства | Kills | Bajas | Abates | Éliminations | Besiegt | 撃破 | 처치 | 击杀 | 擊殺 | สังหาร
deaths | Смерти | Deaths | Muertes | Mortes | Morts | Tode | デス | 사망 | 死亡 | 死亡 | ตาย
match_level | Достигнутый уровень | Level reached | Nivel alcanzado | Nível alcançado | Niveau atteint | Erreichte Stufe | 到達レベル | 도달 레벨 | 达到等级 | 達到等級 | เลเวลที่ไปถึง
gold_bonus | Бонус монет | Coin bonus | Bono de monedas | Bônus de moedas | Bonus de pièces | Münzbonus | コインボーナス | 코인 보너스 | 金币加成 | 金幣加成 | โบนัสเหรียญ
weapon_bonus | Бонус оружия | Weapon bonus | Bono de arma | Bônus de arma | Bonus d'arme | Waffenbonus | 武器ボーナス | 무기 보너스 | 武器加成 | 武器加成 | โบนัสอาวุธ
skins_bonus | Бонус героев | Heroes bonus | Bono de héroes | Bônus de heróis | Bonus des héros | Heldenbonus | ヒーローボーナス | 영웅 보너스 | 英雄加成 | 英雄加成 | โบนัสฮีโร่
place | Место | Place | Puesto | Posição | Place | Platz | 順位 | 순위 | 名次 | 名次 | อันดับ
player_name | Игрок | Player | Jugador | Jogador | Joueur | Spieler | プレイヤー | 플레이어 | 玩家 | 玩家 | ผู้เล่น
with_ad | За просмотр видео | With a video | Con un vídeo | Com um vídeo | Avec une vidéo | Mit Video | 動画で | 동영상 시청 시 | 观看视频 | 觀看影片 | ดูวิดีโอ
restart | Ещё раз | Play again | Otra vez | Jogar de novo | Rejouer | Nochmal | もう一度 | 다시 하기 | 再来一局 | 再來一局 | เล่นอีกครั้ง
new_world | Новый мир | New world | Nuevo mundo | Novo mundo | Nouveau monde | Neue Welt | 新しいワールド | 새 월드 | 新世界 | 新世界 | โลกใหม่
next | Далее | Next | Siguiente | Próximo | Suivant | Weiter | 次へ | 다음 | 下一步 | 下一步 | ถัดไป
experience | Опыт | Experience | Experiencia | Experiência | Expérience | Erfahrung | 経験値 | 경험치 | 经验 | 經驗 | ค่าประสบการณ์
online | Онлайн | Online | En línea | Online | En ligne | Online | オンライン | 온라인 | 在线 | 線上 | ออนไลน์
offline | Офлайн | Offline | Sin conexión | Offline | Hors ligne | Offline | オフライン | 오프라인 | 离线 | 離線 | ออฟไลน์
game_mode_io | Все против всех | Free for all | Todos contra todos | Todos contra todos | Chacun pour soi | Jeder gegen jeden | 個人戦 | 개인전 | 混战 | 混戰 | ตะลุมบอน
game_mode_battle_royale | Королевская битва | Battle Royale | Battle Royale | Battle Royale | Battle Royale | Battle Royale | バトルロイヤル | 배틀로얄 | 大逃杀 | 大逃殺 | แบทเทิลรอยัล
"""
