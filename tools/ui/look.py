"""The window's own rows: the server address on the settings screen and the consent question's
texts (the window asks it before the rest of the interface is up).
"""

from blocks import ACCENT, button, label, node, overlay, rect

NOTE = [0.75, 0.78, 0.85, 1.0]
REFUSED = [1.0, 0.45, 0.4, 1.0]


def server_row(amin, amax):
    """The device's backend address: a field like the name's (the address, or the offline text when
    none is kept), a note that it applies at the next start, and the refusal of a bad address."""
    return node("server", [rect(amin, amax)], [
        label("title", "settings_server", (0, 0), (0.16, 1), size=32),
        node("field", [rect((0.17, 0.05), (0.6, 0.95)), {"type": "InputField", "characterLimit": 200},
                       {"type": "Text", "text": "", "fontSize": 28}]),
        label("nextStart", "server_next_start", (0.61, 0), (1, 1), size=26, color=NOTE),
        node("invalid", [rect((0.61, 0), (1, 1)), {"type": "Image", "color": [0.16, 0.1, 0.12, 1],
                                                   "raycastTarget": False}],
             [label("text", "server_invalid", size=26, color=REFUSED)], active=False),
    ])


def reward_popup():
    """The shared reward popup: the reward's picture in a burst of light, then its amount with the
    currency, or its name; a key's tip; the league's shield. The close button shows the next
    waiting reward before it closes."""
    def picture(name, amin, amax, sprite, color=None, active=True):
        c = {"type": "Image", "sprite": sprite, "raycastTarget": False}
        if color:
            c["color"] = color
        return node(name, [rect(amin, amax), c], active=active)
    return overlay(
        "rewardPopup", "reward",
        picture("light", (0.3, 0.34), (0.7, 0.8), "light", color=[1.0, 0.92, 0.6, 1.0]),
        picture("image", (0.36, 0.4), (0.64, 0.76), "reward", active=False),
        picture("leagueIcon", (0.38, 0.4), (0.62, 0.76), "league_bg_bronze", active=False),
        node("number", [rect((0.37, 0.24), (0.57, 0.38)), {"type": "Text", "text": "", "fontSize": 60}],
             [picture("icon", (1.02, 0.12), (1.3, 0.88), "coin")], active=False),
        node("itemName", [rect((0.08, 0.24), (0.92, 0.38)), {"type": "Text", "text": "", "fontSize": 44,
                                                              "color": ACCENT}], active=False),
        node("keyTip", [rect((0.08, 0.2), (0.92, 0.28))], [label("text", "reward_key_tip", size=30)], active=False),
        button("btnClose", "ok", (0.35, 0.04), (0.65, 0.17)),
        kind="UIRewardScreen", closable=False)


TEXTS = """
settings_server | Сервер | Server | Servidor | Servidor | Serveur | Server | サーバー | 서버 | 服务器 | 伺服器 | เซิร์ฟเวอร์
server_offline | Офлайн / это устройство | Offline / this device | Sin conexión / este dispositivo | Offline / este dispositivo | Hors ligne / cet appareil | Offline / dieses Gerät | オフライン / この端末 | 오프라인 / 이 기기 | 离线 / 本设备 | 離線 / 本裝置 | ออฟไลน์ / อุปกรณ์นี้
server_next_start | Вступит в силу при следующем запуске | Takes effect at next start | Se aplica en el próximo inicio | Vale a partir do próximo início | Prend effet au prochain démarrage | Gilt ab dem nächsten Start | 次回の起動から有効 | 다음 실행부터 적용 | 下次启动时生效 | 下次啟動時生效 | มีผลเมื่อเริ่มเกมครั้งถัดไป
server_invalid | Нужен адрес http:// или https:// | Needs an http:// or https:// address | Se necesita una dirección http:// o https:// | É preciso um endereço http:// ou https:// | Il faut une adresse http:// ou https:// | Braucht eine http://- oder https://-Adresse | http:// または https:// のアドレスが必要です | http:// 또는 https:// 주소가 필요합니다 | 需要 http:// 或 https:// 地址 | 需要 http:// 或 https:// 位址 | ต้องเป็นที่อยู่ http:// หรือ https://
consent_body | Volley Arena показывает рекламу. Можно подбирать её для вас по данным об этом устройстве? | Volley Arena shows advertisements. May they be chosen for you using data about this device? | Volley Arena muestra anuncios. ¿Podemos elegirlos para ti usando datos de este dispositivo? | O Volley Arena exibe anúncios. Podemos escolhê-los para você usando dados deste dispositivo? | Volley Arena affiche des publicités. Pouvons-nous les choisir pour vous à l'aide des données de cet appareil ? | Volley Arena zeigt Werbung. Dürfen wir sie anhand von Daten über dieses Gerät für dich auswählen? | Volley Arenaには広告が表示されます。この端末のデータを使って、あなたに合った広告を選んでもよろしいですか？ | Volley Arena는 광고를 표시합니다. 이 기기의 데이터를 사용해 맞춤 광고를 골라도 될까요? | Volley Arena会展示广告。可以根据本设备的数据为你挑选广告吗？ | Volley Arena會顯示廣告。可以根據本裝置的資料為你挑選廣告嗎？ | Volley Arena มีการแสดงโฆษณา อนุญาตให้เลือกโฆษณาให้คุณโดยใช้ข้อมูลเกี่ยวกับอุปกรณ์นี้หรือไม่
reward_key_tip | Ключи открывают сундуки в магазине | Keys open chests in the shop | Las llaves abren cofres en la tienda | As chaves abrem baús na loja | Les clés ouvrent les coffres de la boutique | Schlüssel öffnen Truhen im Shop | 鍵でショップの宝箱を開けられます | 열쇠로 상점의 상자를 열 수 있습니다 | 钥匙可打开商店里的宝箱 | 鑰匙可打開商店裡的寶箱 | ใช้กุญแจเปิดหีบในร้านค้า
consent_decline | Отказаться | Decline | Rechazar | Recusar | Refuser | Ablehnen | 拒否する | 거부 | 拒绝 | 拒絕 | ปฏิเสธ
"""
