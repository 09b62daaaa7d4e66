#!/usr/bin/env python3
"""Writes assets/content/level_rewards.json: the levels whose reward holds items or a message.

Every level pays diamonds and spell points anyway; the levels listed here also give items, a
message, or both, and hold the game until the player takes them. Run from the repository root:
    python3 tools/gen_level_rewards.py > assets/content/level_rewards.json
"""
import json

HEALTH, DAMAGE, DODGE, CRIT = 101, 102, 103, 104
KNIGHT, HEALER, WARRIOR, MAGE = 153, 154, 155, 156
FIRST_CHEST, LAST_CHEST, KEY = 157, 165, 179

# Messages: Russian, English, Ukrainian, Hindi.
MESSAGES = {
    2: ["Каждый новый уровень приносит алмазы и очки магии. Иногда — и предметы!",
        "Every new level brings diamonds and spell points. Sometimes items too!",
        "Кожен новий рівень приносить алмази та очки магії. Іноді — і предмети!",
        "हर नया स्तर हीरे और जादू अंक लाता है। कभी-कभी चीज़ें भी!"],
    5: ["К вам присоединился рыцарь! Он бьёт врагов сам. Повышайте его уровень за золото в лагере помощников.",
        "A knight joins you! He strikes enemies on his own. Raise his level for gold at the helpers' camp.",
        "До вас приєднався лицар! Він б'є ворогів сам. Підвищуйте його рівень за золото в таборі помічників.",
        "एक शूरवीर आपके साथ आ गया! वह खुद दुश्मनों पर वार करता है। सहायकों के शिविर में सोने से उसका स्तर बढ़ाएँ।"],
    25: ["Очки магии копятся. Загляните в книгу заклинаний и выучите первое заклинание!",
         "Your spell points are adding up. Open the spell book and learn your first spell!",
         "Очки магії накопичуються. Зазирніть до книги заклинань і вивчіть перше заклинання!",
         "आपके जादू अंक जमा हो रहे हैं। मंत्रों की किताब खोलें और पहला मंत्र सीखें!"],
    80: ["К вам присоединилась целительница! Она лечит вас в бою.",
         "A healer joins you! She mends your wounds in battle.",
         "До вас приєдналася цілителька! Вона лікує вас у бою.",
         "एक चिकित्सक आपके साथ आ गई! वह लड़ाई में आपके घाव भरती है।"],
    100: ["Сотый уровень! Враги дрожат при вашем появлении.",
          "Level one hundred! Enemies tremble when you appear.",
          "Сотий рівень! Вороги тремтять, щойно ви з'являєтеся.",
          "सौवाँ स्तर! आपके आते ही दुश्मन काँप उठते हैं।"],
    160: ["К вам присоединился воин! Его удары быстры и точны.",
          "A warrior joins you! His blows are quick and sure.",
          "До вас приєднався воїн! Його удари швидкі та влучні.",
          "एक योद्धा आपके साथ आ गया! उसके वार तेज़ और सटीक हैं।"],
    240: ["К вам присоединился маг! Его заклинания бьют редко, но сильно.",
          "A mage joins you! His spells strike seldom but hard.",
          "До вас приєднався маг! Його заклинання б'ють рідко, але сильно.",
          "एक जादूगर आपके साथ आ गया! उसके मंत्र कभी-कभार, पर ज़ोर से वार करते हैं।"],
    500: ["Пятисотый уровень! О ваших подвигах слагают песни.",
          "Level five hundred! Songs are sung of your deeds.",
          "П'ятисотий рівень! Про ваші подвиги складають пісні.",
          "पाँच सौवाँ स्तर! आपके कारनामों के गीत गाए जाते हैं।"],
    1000: ["Тысячный уровень! Вы достигли вершины. Перерождение ждёт вас.",
           "Level one thousand! You have reached the summit. Rebirth awaits you.",
           "Тисячний рівень! Ви досягли вершини. Переродження чекає на вас.",
           "हज़ारवाँ स्तर! आप शिखर पर पहुँच गए। पुनर्जन्म आपकी प्रतीक्षा कर रहा है।"],
}

HELPERS = {5: KNIGHT, 80: HEALER, 160: WARRIOR, 240: MAGE}


def items_for(level):
    items = []
    if level in HELPERS:
        items.append(HELPERS[level])
    if level == 2:
        items.append(HEALTH)
    if level % 10 == 0:
        # Potions in turn: health and damage, then dodge and critical.
        items += [HEALTH, DAMAGE] if level % 20 == 10 else [DODGE, CRIT]
    if level % 25 == 0:
        # A chest whose kind rises with the level, and a key to open it every 50 levels.
        items.append(min(FIRST_CHEST + level // 125, LAST_CHEST))
        if level % 50 == 0:
            items.append(KEY)
    return items[:4]


def main():
    levels = []
    for level in range(1, 1001):
        entry = {"level": level}
        items = items_for(level)
        if items:
            entry["items"] = items
        if level in MESSAGES:
            entry["message"] = MESSAGES[level]
        if len(entry) > 1:
            levels.append(entry)
    doc = {"note": "Made by tools/gen_level_rewards.py. Levels with items or a message; every other level "
                   "pays its diamonds and spell points at once.",
           "levels": levels}
    print(json.dumps(doc, ensure_ascii=False, indent=1))


if __name__ == "__main__":
    main()
