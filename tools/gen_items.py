#!/usr/bin/env python3
"""Writes items.json, the 180-entry item catalogue, next to this script.

Deterministic: same script, same file. Run it after changing the tables below:
    python3 tools/gen_items.py
"""
import json
import os

MATERIALS = [
    # English, Russian (nominative, genitive), Ukrainian (nominative, genitive), Hindi, tint
    ("Copper", "Медь", "меди", "Мідь", "міді", "तांबा", (0.72, 0.45, 0.20)),
    ("Tin", "Олово", "олова", "Олово", "олова", "टिन", (0.80, 0.80, 0.78)),
    ("Iron", "Железо", "железа", "Залізо", "заліза", "लोहा", (0.60, 0.60, 0.65)),
    ("Lead", "Свинец", "свинца", "Свинець", "свинцю", "सीसा", (0.45, 0.47, 0.55)),
    ("Silver", "Серебро", "серебра", "Срібло", "срібла", "चांदी", (0.85, 0.87, 0.90)),
    ("Gold", "Золото", "золота", "Золото", "золота", "सोना", (1.00, 0.84, 0.20)),
    ("Platinum", "Платина", "платины", "Платина", "платини", "प्लेटिनम", (0.90, 0.92, 0.95)),
    ("Tungsten", "Вольфрам", "вольфрама", "Вольфрам", "вольфраму", "टंगस्टन", (0.50, 0.50, 0.45)),
    ("Crimtane", "Кримтан", "кримтана", "Кримтан", "кримтану", "क्रिमेटेन", (0.80, 0.15, 0.20)),
    ("Titanium", "Титан", "титана", "Титан", "титану", "टाइटेनियम", (0.70, 0.75, 0.80)),
    ("Fossil", "Окаменелость", "окаменелости", "Скам'янілість", "скам'янілості", "जीवाश्म", (0.75, 0.65, 0.45)),
    ("Obsidian", "Обсидиан", "обсидиана", "Обсидіан", "обсидіану", "ओब्सीडियन", (0.35, 0.20, 0.45)),
    ("Cobalt", "Кобальт", "кобальта", "Кобальт", "кобальту", "कोबाल्ट", (0.20, 0.40, 0.90)),
    ("Cryptolite", "Криптолит", "криптолита", "Криптоліт", "криптоліту", "क्रिप्टोलाइट", (0.30, 0.90, 0.80)),
    ("Adamantite", "Адамантит", "адамантита", "Адамантит", "адамантиту", "एडमांटाइट", (0.90, 0.20, 0.40)),
    ("Mithril", "Мифрил", "мифрила", "Міфрил", "міфрилу", "मिथ्रिल", (0.50, 0.90, 0.70)),
    ("Orichalcum", "Орихалк", "орихалка", "Орихалк", "орихалку", "ओरिकल्कम", (0.95, 0.40, 0.80)),
    ("Chlorophyte", "Хлорофит", "хлорофита", "Хлорофіт", "хлорофіту", "क्लोरोफाइट", (0.40, 0.85, 0.20)),
    ("Pretos", "Претос", "претоса", "Претос", "претосу", "प्रेटोस", (0.60, 0.30, 0.90)),
    ("Diamond", "Алмаз", "алмаза", "Алмаз", "алмазу", "डायमंड", (0.70, 0.95, 1.00)),
]

TYPES = [
    # enum name, English, Russian, Ukrainian, Hindi, Hindi feminine, icon
    ("Helmet", "Helmet", "Шлем", "Шолом", "हेलमेट", False, "visored-helm"),
    ("Male", "Armour", "Броня", "Броня", "कवच", False, "breastplate"),
    ("Pants", "Greaves", "Поножи", "Поножі", "लेग आर्मर", False, "greaves"),
    ("Artifact", "Artifact", "Артефакт", "Артефакт", "आर्टिफ़ैक्ट", False, "glowing-artifact"),
    ("Weapon", "Sword", "Меч", "Меч", "तलवार", True, "broadsword"),
    ("Ring", "Ring", "Кольцо", "Кільце", "अंगूठी", True, "ring"),
    ("Diadem", "Diadem", "Диадема", "Діадема", "मुकुट", False, "tiara"),
]

# Hindi native metal nouns take the oblique form and का/की ("तांबे की तलवार"); loanwords
# simply stand before the noun ("टाइटेनियम हेलमेट").
HINDI_OBLIQUE = {"तांबा": "तांबे", "लोहा": "लोहे", "सीसा": "सीसे", "चांदी": "चांदी", "सोना": "सोने"}


def hindi_of(material, noun, feminine=False):
    if material in HINDI_OBLIQUE:
        return HINDI_OBLIQUE[material] + (" की " if feminine else " का ") + noun
    return material + " " + noun


# Ukrainian "з" alternates with "із"/"зі" to keep the phrase sayable.
def ukrainian_of(noun, genitive):
    sibilants = "зсцчшщж"
    first, second = genitive[0], genitive[1] if len(genitive) > 1 else ""
    if first in "зсшщ" and second and second not in "аеєиіїоуюяь'":
        return noun + " зі " + genitive
    if first in "аеєиіїоуюя":
        return noun + " з " + genitive
    if noun[-1] not in "аеєиіїоуюяь" or first in sibilants:
        return noun + " із " + genitive
    return noun + " з " + genitive

# Gear follows the level balance table: a piece of material m is worn from level 50 m and its stats
# are shares of the table's health and damage at level 50 m + ANCHOR, so a freshly crafted piece lifts
# the player well above the table's base when its material opens and still counts a dozen levels on.
ANCHOR = 10
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TABLE = os.path.join(ROOT, "assets", "resources", "Delvorian160421")


def table_rows():
    with open(TABLE, encoding="utf-8") as f:
        return [line.split(";") for line in f.read().split("\n")[:1002]]


ROWS = table_rows()


def hp_at(level):
    return int(ROWS[level][2])


def damage_at(level):
    return int(ROWS[level][3])


def gold_at(level):
    return int(ROWS[level][7])


def color(rgb):
    return [rgb[0], rgb[1], rgb[2], 1.0]


def share(amount, percent):
    return str(max(1, amount * percent // 100))


def equipment_stats(type_index, m):
    level = 50 * m + ANCHOR
    hp, dmg = hp_at(level), damage_at(level)
    s = {"health": "0", "damage": "0", "accur": 0, "critMult": 0, "defence": "0"}
    if type_index == 0:
        s["health"] = share(hp, 40)
        s["defence"] = share(hp, 2)
    elif type_index == 1:
        s["health"] = share(hp, 80)
        s["defence"] = share(hp, 4)
    elif type_index == 2:
        s["health"] = share(hp, 55)
        s["defence"] = share(hp, 3)
    elif type_index == 3:
        s["accur"] = 1 + m // 2
        s["critMult"] = 5 + 5 * m
    elif type_index == 4:
        s["damage"] = share(dmg, 60)
    elif type_index == 5:
        s["damage"] = share(dmg, 20)
        s["critMult"] = 3 + 3 * m
    else:
        s["health"] = share(hp, 25)
        s["accur"] = 1 + m // 3
    return s


# Selling a piece pays what a few enemies of its opening level pay; ore a tenth of one.
def gear_price(type_index, m):
    return str(max(1, gold_at(50 * m) * (3 + 2 * (type_index % 3))))


def ore_price(m):
    return str(max(1, gold_at(50 * m) // 10))


def stackable(id_, names, descs, icon, tint=(1.0, 1.0, 1.0), pay="0", diamond=False, material="Iron", label=None):
    return {
        "id": id_, "name": label or names[1], "icon": icon, "suit": False, "ore": False, "diamond": diamond,
        "level": 0, "type": "Helmet", "material": material,
        "stats": {"health": "0", "damage": "0", "accur": 0, "critMult": 0, "defence": "0"},
        "pay": pay, "color": color(tint), "names": names, "description": descs,
    }


def main():
    items = [None] * 180
    items[0] = {"id": 0, "name": "Empty", "icon": "", "names": ["", "", "", ""], "description": ["", "", "", ""]}

    for m, (en, ru, _ru_g, uk, _uk_g, hi, tint) in enumerate(MATERIALS):
        e = stackable(81 + m, ["Руда: " + ru.lower(), en + " Ore", "Руда: " + uk.lower(), hindi_of(hi, "अयस्क")],
                      ["Руда для кузницы.", "Ore for the forge.", "Руда для кузні.", "भट्टी के लिए अयस्क।"],
                      "ore", tint, pay=ore_price(m), material=en)
        e["ore"] = True
        items[81 + m] = e

    potions = [
        (101, ["Зелье здоровья", "Health Potion", "Зілля здоров'я", "हेल्थ पोशन"], "health-potion",
         ["Восстанавливает здоровье.", "Restores health.", "Відновлює здоров'я.", "हेल्थ वापस लाता है।"]),
        (102, ["Зелье урона", "Damage Potion", "Зілля шкоди", "डैमेज पोशन"], "magic-potion",
         ["Усиливает удары.", "Makes your taps hit harder.", "Посилює удари.", "आपके वार और ज़ोरदार बनाता है।"]),
        (103, ["Зелье уклонения", "Dodge Potion", "Зілля ухилення", "डॉज पोशन"], "potion-ball",
         ["Помогает уклоняться.", "Helps you dodge attacks.", "Допомагає ухилятися.", "हमलों से बचने में मदद करता है।"]),
        (104, ["Зелье крита", "Critical Potion", "Зілля криту", "क्रिटिकल पोशन"], "round-potion",
         ["Больше критических ударов.", "More critical hits.", "Більше критичних ударів.", "ज़्यादा क्रिटिकल वार।"]),
    ]
    for id_, names, icon, descs in potions:
        items[id_] = stackable(id_, names, descs, icon, pay="50")

    # The label picks the helper kind on the combat screen; the order matches the helper achievements.
    fights = ["Сражается рядом с вами.", "Fights at your side.", "Б'ється пліч-о-пліч із вами.", "आपके साथ लड़ता है।"]
    helpers = [
        (153, "Helper Knight", ["Рыцарь", "Knight", "Лицар", "शूरवीर"], "shield", fights),
        (154, "Helper Heal", ["Целитель", "Healer", "Цілитель", "चिकित्सक"], "heart-plus",
         ["Лечит вас в бою.", "Heals you in battle.", "Лікує вас у бою.", "युद्ध में आपका इलाज करता है।"]),
        (155, "Helper Warrior", ["Воин", "Warrior", "Воїн", "योद्धा"], "crossed-swords", fights),
        (156, "Helper Mage", ["Маг", "Mage", "Маг", "जादूगर"], "fireball", fights),
    ]
    for id_, label, names, icon, descs in helpers:
        items[id_] = stackable(id_, names, descs, icon, label=label)

    chests = [
        ("Деревянный сундук", "Wooden Chest", "Дерев'яна скриня", "लकड़ी का संदूक", (0.72, 0.50, 0.30)),
        ("Медный сундук", "Copper Chest", "Мідна скриня", "तांबे का संदूक", (0.72, 0.45, 0.20)),
        ("Железный сундук", "Iron Chest", "Залізна скриня", "लोहे का संदूक", (0.60, 0.60, 0.65)),
        ("Серебряный сундук", "Silver Chest", "Срібна скриня", "चांदी का संदूक", (0.85, 0.87, 0.90)),
        ("Золотой сундук", "Golden Chest", "Золота скриня", "सोने का संदूक", (1.00, 0.84, 0.20)),
        ("Платиновый сундук", "Platinum Chest", "Платинова скриня", "प्लेटिनम संदूक", (0.90, 0.92, 0.95)),
        ("Кобальтовый сундук", "Cobalt Chest", "Кобальтова скриня", "कोबाल्ट संदूक", (0.20, 0.40, 0.90)),
        ("Мифриловый сундук", "Mithril Chest", "Міфрилова скриня", "मिथ्रिल संदूक", (0.50, 0.90, 0.70)),
        ("Алмазный сундук", "Diamond Chest", "Алмазна скриня", "डायमंड संदूक", (0.70, 0.95, 1.00)),
    ]
    chest_icons = ["chest", "locked-chest", "open-treasure-chest"]
    for i, (ru, en, uk, hi, tint) in enumerate(chests):
        id_ = 157 + i
        items[id_] = stackable(id_, [ru, en, uk, hi], ["Откройте, чтобы получить награду.", "Open it for a reward.",
                                                      "Відкрийте, щоб отримати нагороду.", "इनाम के लिए खोलें।"],
                               chest_icons[i % 3], tint, pay=str(100 * 4 ** i))

    items[179] = stackable(179, ["Ключ", "Key", "Ключ", "चाबी"],
                           ["Открывает сундуки.", "Opens chests.", "Відкриває скрині.", "संदूक खोलती है।"], "key")

    # Equipment fills every id left: one piece of each type for every material, then a gem.
    free = [i for i in range(1, 180) if items[i] is None]
    k = 0
    for m, (en, ru, ru_g, uk, uk_g, hi, tint) in enumerate(MATERIALS):
        for t, (enum_name, t_en, t_ru, t_uk, t_hi, t_hi_fem, icon) in enumerate(TYPES):
            id_ = free[k]
            k += 1
            items[id_] = {
                "id": id_, "name": en + " " + enum_name, "icon": icon, "suit": True, "ore": False,
                "diamond": False, "level": 50 * m, "type": enum_name, "material": en,
                "stats": equipment_stats(t, m), "pay": gear_price(t, m), "color": color(tint),
                "names": [t_ru + " из " + ru_g, en + " " + t_en, ukrainian_of(t_uk, uk_g), hindi_of(hi, t_hi, t_hi_fem)],
                "description": ["Снаряжение.", "Equipment.", "Спорядження.", "उपकरण।"],
            }
    id_ = free[k]
    items[id_] = stackable(id_, ["Самоцвет", "Gem", "Самоцвіт", "रत्न"],
                           ["Продаётся за алмазы.", "Sells for diamonds.", "Продається за алмази.",
                            "इसे बेचकर डायमंड पाएँ।"], "gems", (0.9, 0.3, 0.9), pay="1", diamond=True)
    assert k + 1 == len(free) and all(items), "every id must be filled"

    out = os.path.join(ROOT, "assets", "content", "items.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"items": items}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
