"""Names, icons and ranks of everything the tables list. Numbers come from formulas in tablegen.py."""

# Sea areas: (index, name on the sea map, unlocked by area, record depth needed there).
# (index, Chinese name, English name, area whose record depth opens it, that depth)
AREAS = [
    (0, "阳光海湾", "Sunny Bay", 0, 0),
    (1, "翡翠龙礁", "Jade Dragon Reef", 0, 120),
    (2, "风暴夜海", "Stormy Night Sea", 1, 350),
]

# Regular fish per area, shallow to deep: (icon, Chinese, English, rarity 1..5).
FISH = {
    0: [
        ("clownfish", "小丑鱼", "Clownfish", 1),
        ("sardine", "沙丁鱼", "Sardine", 1),
        ("mackerel", "鲭鱼", "Mackerel", 1),
        ("bluetang", "蓝唐王鱼", "Blue Tang", 2),
        ("bream", "黄鳍鲷", "Yellowfin Bream", 1),
        ("flounder", "比目鱼", "Flounder", 1),
        ("seahorse", "海马", "Seahorse", 3),
        ("seabass", "鲈鱼", "Sea Bass", 1),
        ("puffer", "河豚", "Pufferfish", 2),
        ("snapper", "红鲷鱼", "Red Snapper", 1),
        ("grouper", "石斑鱼", "Grouper", 2),
        ("butterfly", "蝴蝶鱼", "Butterflyfish", 2),
        ("lionfish", "狮子鱼", "Lionfish", 3),
        ("stingray", "魔鬼鱼", "Stingray", 2),
        ("arowana", "金龙鱼", "Golden Arowana", 5),  # 11015: its meat is served on the golden plate
        ("mahimahi", "鬼头刀", "Mahi-mahi", 1),
        ("tuna", "金枪鱼", "Bluefin Tuna", 2),
        ("sailfish", "旗鱼", "Sailfish", 3),
        ("sunfish", "翻车鱼", "Ocean Sunfish", 3),
        ("moray", "海鳗", "Moray Eel", 2),
        ("angler", "鮟鱇鱼", "Anglerfish", 3),
        ("lanternfish", "灯笼鱼", "Lanternfish", 2),
        ("oarfish", "皇带鱼", "Oarfish", 4),
        ("urchin", "海胆", "Sea Urchin", 2),
        ("whaleshark", "鲸鲨", "Whale Shark", 4),
        ("giantsquid", "大王乌贼", "Giant Squid", 5),
    ],
    1: [
        ("jadewrasse", "翡翠隆头鱼", "Jade Wrasse", 1),
        ("parrotfish", "青衣鹦嘴鱼", "Green Parrotfish", 1),
        ("coraltrout", "东星斑", "Coral Trout", 2),
        ("angelfish", "神仙鱼", "Angelfish", 1),
        ("surgeonfish", "刺尾鲷", "Surgeonfish", 1),
        ("lobster", "锦绣龙虾", "Painted Lobster", 2),
        ("octopus", "章鱼", "Octopus", 2),
        ("seaturtle", "绿海龟", "Green Sea Turtle", 3),
        ("barbelfish", "龙须鱼", "Barbel Dragonfish", 1),
        ("mantis", "螳螂虾", "Mantis Shrimp", 2),
        ("ribbonfish", "玉带鱼", "Jade Ribbonfish", 1),
        ("dragonperch", "龙纹鲈", "Dragon-scale Perch", 2),
        ("koi", "锦鲤", "Koi", 3),
        ("seadragon", "叶海龙", "Leafy Seadragon", 3),
        ("hammerhead", "双髻鲨", "Hammerhead Shark", 2),
        ("manta", "蝠鲼", "Manta Ray", 3),
        ("humphead", "苏眉鱼", "Humphead Wrasse", 2),
        ("kingsnapper", "龙王鲷", "Dragon King Snapper", 3),
        ("swordfish", "剑鱼", "Swordfish", 2),
        ("coelacanth", "腔棘鱼", "Coelacanth", 4),
        ("jadeeel", "玉龙鳗", "Jade Dragon Eel", 3),
        ("seakrait", "青环海蛇", "Banded Sea Krait", 2),
        ("nautilus", "鹦鹉螺", "Nautilus", 4),
        ("dragoncarp", "金鳞龙鲤", "Golden Dragon Carp", 5),
    ],
    2: [
        ("herring", "银鲱", "Silver Herring", 1),
        ("fireflysquid", "萤火鱿", "Firefly Squid", 1),
        ("cod", "鳕鱼", "Atlantic Cod", 1),
        ("flyingfish", "飞鱼", "Flying Fish", 2),
        ("salmon", "鲑鱼", "Salmon", 1),
        ("halibut", "大比目鱼", "Halibut", 2),
        ("wolffish", "狼鱼", "Wolffish", 2),
        ("electricray", "电鳐", "Electric Ray", 3),
        ("kingcrab", "帝王蟹", "King Crab", 2),
        ("jellyfish", "狮鬃水母", "Lion's Mane Jellyfish", 1),
        ("greatwhite", "大白鲨", "Great White Shark", 3),
        ("viperfish", "蝰鱼", "Viperfish", 2),
        ("gulpereel", "宽咽鱼", "Gulper Eel", 2),
        ("frilledshark", "皱鳃鲨", "Frilled Shark", 3),
        ("blackdragon", "黑巨口鱼", "Black Dragonfish", 2),
        ("chimaera", "银鲛", "Ghost Shark", 3),
        ("tripodfish", "三脚架鱼", "Tripod Fish", 1),
        ("isopod", "大王具足虫", "Giant Isopod", 2),
        ("fangtooth", "尖牙鱼", "Fangtooth", 2),
        ("sleepershark", "格陵兰睡鲨", "Greenland Shark", 4),
        ("blobfish", "水滴鱼", "Blobfish", 3),
        ("vampiresquid", "幽灵蛸", "Vampire Squid", 3),
        ("stormserpent", "风暴海蛇", "Storm Serpent", 4),
        ("leviathan", "深渊海皇", "Abyss Leviathan", 5),
    ],
}

# Sea debris per area: (icon, Chinese, English).
DEBRIS = {
    0: [("can", "易拉罐", "Soda Can"), ("boot", "旧靴子", "Old Boot"), ("bottle", "漂流瓶", "Message Bottle"),
        ("plasticbag", "塑料袋", "Plastic Bag"), ("tyre", "旧轮胎", "Old Tyre"), ("ghostnet", "破渔网", "Ghost Net")],
    1: [("brokenjar", "破陶罐", "Broken Jar"), ("oar", "断桨", "Broken Oar"), ("oldlantern", "旧灯笼", "Old Lantern"),
        ("kite", "断线风筝", "Lost Kite"), ("bucket", "铁皮桶", "Tin Bucket"), ("anchor", "生锈铁锚", "Rusty Anchor")],
    2: [("plank", "沉船木板", "Shipwreck Plank"), ("barrel", "漂浮木桶", "Floating Barrel"), ("sail", "破船帆", "Torn Sail"),
        ("lifering", "漏气救生圈", "Leaky Life Ring"), ("chain", "旧铁链", "Rusty Chain"),
        ("helmet", "潜水头盔", "Diving Helmet")],
}

# The GSL chain of area 0 (ids 11027..11033, caught in order) and the fish that scatters it (11034).
GSL = [("pearlred", "赤珠鲤", "Red Pearl Carp"), ("pearlorange", "橙珠鲤", "Orange Pearl Carp"),
       ("pearlyellow", "黄珠鲤", "Yellow Pearl Carp"), ("pearlgreen", "绿珠鲤", "Green Pearl Carp"),
       ("pearlcyan", "青珠鲤", "Cyan Pearl Carp"), ("pearlblue", "蓝珠鲤", "Blue Pearl Carp"),
       ("pearlviolet", "紫珠鲤", "Violet Pearl Carp")]
GSL_RESET = ("pearlthief", "偷珠鳗", "Pearl Thief Eel")

# Dragon Boat event (area 0): activity fish and the three ingredients (cash 1 rice, 2 leaves, 3 rope).
DUANWU_FISH = [("zongzifish", "粽子鱼", "Zongzi Fish"), ("boatfish", "龙舟鱼", "Dragon Boat Fish")]
DUANWU_ITEMS = [("rice", "糯米", "Sticky Rice", 1), ("reedleaf", "粽叶", "Reed Leaf", 2),
                ("silkrope", "五彩绳", "Five-colour Rope", 3)]

# Dragon chests (area 1): (icon, Chinese, English, scales per chest, worth of each scale, appear, count).
CHESTS = [("DragonScaleChest", "龙鳞宝箱", "Dragon Scale Chest", 10, 1, 0.6, 2),
          ("jadechest", "翡翠龙鳞箱", "Jade Scale Chest", 15, 2, 0.3, 1),
          ("goldchest", "黄金龙鳞箱", "Golden Scale Chest", 20, 4, 0.12, 1)]

# Customers per area, in order of appearance: (key, Chinese, English, type 1 eats / 2 needs help).
CUSTOMERS = {
    0: [("seagull", "海鸥", "Seagull", 1), ("seaotter", "小海獭", "Sea Otter", 1),
        ("penguin", "企鹅", "Penguin", 1), ("oldturtle", "老海龟", "Old Sea Turtle", 2),
        ("pelican", "鹈鹕", "Pelican", 1), ("sealion", "海狮", "Sea Lion", 1),
        ("walrus", "海象", "Walrus", 1), ("fishercat", "老渔猫", "Old Fisher Cat", 1)],
    1: [("crabsoldier", "蟹兵", "Crab Soldier", 1), ("shrimpmaid", "虾姑娘", "Shrimp Maiden", 1),
        ("lobstergeneral", "龙虾将军", "Lobster General", 1), ("olddragonking", "老龙王", "Old Dragon King", 2),
        ("turtleminister", "龟丞相", "Turtle Minister", 1), ("yaksha", "巡海夜叉", "Yaksha Patrol", 1),
        ("dragonprince", "龙太子", "Dragon Prince", 1), ("dragonprincess", "龙女", "Dragon Princess", 1)],
    2: [("pirateparrot", "海盗鹦鹉", "Pirate Parrot", 1), ("lighthousekeeper", "守塔人", "Lighthouse Keeper", 1),
        ("ghostcaptain", "幽灵船长", "Ghost Captain", 1), ("oldwhale", "老抹香鲸", "Old Sperm Whale", 2),
        ("siren", "海妖", "Siren", 1), ("orca", "虎鲸", "Orca", 1),
        ("thunderbird", "雷鸟", "Thunderbird", 1), ("kraken", "海怪克拉肯", "Kraken", 1)],
}

# Roles and ships (shared). (Chinese, English, unlock type, depth, area, buff, hint while locked).
# Unlock types: 1 free, 2 depth in an area, 3 advert, 4 event reward.
ROLES = [
    ("小渔夫", "Little Angler", 1, 0, 0, 0.0, "默认角色"),
    ("冲浪少女", "Surfer Girl", 2, 80, 0, 0.05, "在阳光海湾下潜到{0}米解锁"),
    ("潜水员", "Scuba Diver", 3, 0, 0, 0.05, "观看广告解锁"),
    ("海军船长", "Navy Captain", 2, 120, 1, 0.1, "在翡翠龙礁下潜到{0}米解锁"),
    ("粽子侠", "Zongzi Hero", 4, 0, 0, 0.1, "端午活动用粽子材料兑换"),
    ("跃龙少年", "Dragon Gate Youth", 4, 0, 0, 0.15, "龙门活动奖励"),
    ("风暴猎人", "Storm Hunter", 2, 220, 2, 0.2, "在风暴夜海下潜到{0}米解锁"),
]
SHIPS = [
    ("小木船", "Wooden Dinghy", 1, 0, 0, 0.0, "默认船只"),
    ("白帆船", "White Sailboat", 2, 120, 0, 0.05, "在阳光海湾下潜到{0}米解锁"),
    ("快艇", "Speedboat", 3, 0, 0, 0.05, "观看广告解锁"),
    ("翡翠画舫", "Jade Pleasure Boat", 2, 180, 1, 0.1, "在翡翠龙礁下潜到{0}米解锁"),
    ("龙舟", "Dragon Boat", 4, 0, 0, 0.1, "端午活动集齐字卡获得"),
    ("龙王宝船", "Dragon King Ship", 4, 0, 0, 0.15, "龙门活动奖励"),
    ("破浪战舰", "Storm Breaker", 2, 300, 2, 0.2, "在风暴夜海下潜到{0}米解锁"),
]

PROPS = [(101, "money", "金币", "Coins"), (102, "bait", "鱼饵", "Bait")]
