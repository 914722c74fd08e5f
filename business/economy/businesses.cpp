/*
 * Holds a fixed table of purchasable businesses and builds the texts shown about them. Every
 * function that reads the tables first turns a bizid into a pointer to its row, or null, and then
 * either copies a value out or joins pieces into a new string. Language numbers pick a column in
 * the same way, so a wrong number of either kind ends as an empty optional instead of a read
 * outside an array. The tables are compile-time constants: nothing here changes, no call depends
 * on an earlier one, and who owns which business is not kept here. The two sprite functions use no
 * table and build a path from the number alone.
 */
#include "business/economy/businesses.h"

#include <array>

#include "common/format.h"
#include "common/numbers.h"

namespace game {

namespace {

// One row of the table, with views and numbers only, so the whole table can be a constexpr
// constant. The views own no text: they must point at string literals, which live as long as the
// program. A view of a temporary string would dangle.
struct Business {
    std::string_view name;
    // Whole units of cash. The dearest row, 15'000'000, is far below the int32_t limit of about
    // 2.1 billion, but a sum or product of prices may need a wider type.
    int32_t price;
    // The description by language number 1..8; the info text puts the name before it.
    std::array<std::string_view, kLanguageCount> description;
};

// A row's position is its bizid less one: "Home Dock" is bizid 1 and "Petrol Company" is bizid 15.
// Inserting or reordering rows therefore renumbers businesses, and new ones belong at the end,
// with kBusinessCount raised. Within a row the languages run English, Spanish, German, Romanian,
// Russian, Chinese, Italian, French. Neighbouring literals join into one text, so the comma after
// each language matters: without it two languages merge, the later ones move up a place and the
// last is left empty, with no compile error. Percentages here are wording, and no code in this
// file calculates with them.
constexpr std::array<Business, kBusinessCount> kBusinesses{{
    {"Home Dock",
     300'000,
     {"If you own the chosen port, you will be able to start hiring captains for your boats. \n They will work for "
      "you and you will receive money everyday!",
      "Si eres dueño del puerto elegido, podrás empezar a contratar capitanes para tus barcos.\n ¡Trabajarán para ti "
      "y recibirás dinero todos los días!",
      "Wenn Ihnen der gewählte Hafen gehört, können Sie Kapitäne für Ihre Boote einstellen.\n Sie arbeiten für Sie, "
      "und Sie bekommen jeden Tag Geld!",
      "Daca detii portul ales, vei putea angaja capitani pentru barcile tale.\n Ei vor lucra pentru tine si vei "
      "primi bani in fiecare zi!",
      "Если вы владеете выбранным портом, вы сможете нанимать капитанов для своих судов.\n Они будут работать на "
      "вас, а вы будете получать деньги каждый день!",
      "拥有所选港口后，您就可以为您的船只雇用船长。\n他们将为您工作，您每天都会获得收入！",
      "Se possiedi il porto scelto, potrai assumere capitani per le tue barche.\n Lavoreranno per te e riceverai "
      "denaro ogni giorno!",
      "Si vous possédez le port choisi, vous pourrez engager des capitaines pour vos bateaux.\n Ils travailleront "
      "pour vous et vous recevrez de l'argent chaque jour !"}},
    {"Tuna Market",
     400'000,
     {"If you own this business, each transport of fish will bring you a +10% cash bonus!",
      "Si eres dueño de este negocio, ¡cada transporte de pescado te dará un bono del +10% en efectivo!",
      "Wenn Ihnen dieses Geschäft gehört, bringt Ihnen jeder Fischtransport einen Bargeldbonus von +10 %!",
      "Daca detii aceasta afacere, fiecare transport de peste iti va aduce un bonus de +10% in bani!",
      "Если вы владеете этим бизнесом, каждая перевозка рыбы принесёт вам денежный бонус +10%!",
      "拥有这项业务后，每次运输鱼类都会为您带来+10%的现金奖励！",
      "Se possiedi questa attività, ogni trasporto di pesce ti porterà un bonus in denaro del +10%!",
      "Si vous possédez cette entreprise, chaque transport de poisson vous rapportera un bonus de +10 % en argent !"}},
    {"Fish Equipment",
     500'000,
     {"All your fishing boats will have professional fishing rods to catch bigger fish.\nYour profit will be "
      "increased by up to + 15%.",
      "Todos tus barcos pesqueros tendrán cañas profesionales para atrapar peces más grandes.\nTus ganancias "
      "aumentarán hasta un +15%.",
      "Alle Ihre Fischerboote bekommen professionelle Angelruten, um größere Fische zu fangen.\nIhr Gewinn steigt "
      "um bis zu +15 %.",
      "Toate barcile tale de pescuit vor avea undite profesionale pentru a prinde pesti mai mari.\nProfitul tau va "
      "creste cu pana la +15%.",
      "Все ваши рыболовные суда получат профессиональные удочки, чтобы ловить рыбу покрупнее.\nВаша прибыль "
      "вырастет до +15%.",
      "您所有的渔船都将配备专业钓竿，可以钓到更大的鱼。\n您的利润最多可提高15%。",
      "Tutte le tue barche da pesca avranno canne professionali per pescare pesci più grandi.\nIl tuo profitto "
      "aumenterà fino al +15%.",
      "Tous vos bateaux de pêche auront des cannes professionnelles pour attraper de plus gros poissons.\nVotre "
      "profit augmentera jusqu'à +15 %."}},
    {"Crane's Services",
     700'000,
     {"The costs for loadings or unloadings will be removed! Thus, you will have a profit of +10% for each "
      "transport of goods.",
      "¡Los costes de carga y descarga desaparecerán! Así tendrás un beneficio del +10% en cada transporte de "
      "mercancías.",
      "Die Kosten für das Be- und Entladen entfallen! So erzielen Sie bei jedem Warentransport +10 % Gewinn.",
      "Costurile de incarcare si descarcare vor fi eliminate! Astfel, vei avea un profit de +10% pentru fiecare "
      "transport de marfa.",
      "Расходы на погрузку и разгрузку исчезнут! Так вы получите +10% прибыли с каждой перевозки грузов.",
      "装卸费用将被免除！因此，每次运输货物您都将获得+10%的利润。",
      "I costi di carico e scarico saranno eliminati! Così avrai un profitto del +10% per ogni trasporto di merci.",
      "Les frais de chargement et de déchargement seront supprimés ! Vous gagnerez ainsi +10 % sur chaque "
      "transport de marchandises."}},
    {"Truck Delivery",
     1'000'000,
     {"You will be able to control land transport.\n Thus, the profit for the transport of goods will be increased "
      "by +15%.",
      "Podrás controlar el transporte por carretera.\n Así, el beneficio del transporte de mercancías aumentará un "
      "+15%.",
      "Sie kontrollieren den Transport an Land.\n So steigt der Gewinn beim Warentransport um +15 %.",
      "Vei putea controla transportul terestru.\n Astfel, profitul pentru transportul de marfa va creste cu +15%.",
      "Вы сможете контролировать наземные перевозки.\n Так прибыль от перевозки грузов вырастет на +15%.",
      "您将能够掌控陆路运输。\n因此，货物运输的利润将提高15%。",
      "Potrai controllare il trasporto su strada.\n Così il profitto per il trasporto di merci aumenterà del +15%.",
      "Vous pourrez contrôler le transport terrestre.\n Ainsi, le profit du transport de marchandises augmentera "
      "de +15 %."}},
    {"Weapon Industry",
     1'000'000,
     {"All your boats will be equipped with weapons to defend against pirates!",
      "¡Todos tus barcos estarán equipados con armas para defenderse de los piratas!",
      "Alle Ihre Boote werden mit Waffen ausgerüstet, um sich gegen Piraten zu verteidigen!",
      "Toate barcile tale vor fi echipate cu arme pentru a se apara de pirati!",
      "Все ваши суда будут оснащены оружием для защиты от пиратов!",
      "您所有的船只都将配备武器，用来抵御海盗！",
      "Tutte le tue barche saranno dotate di armi per difendersi dai pirati!",
      "Tous vos bateaux seront équipés d'armes pour se défendre contre les pirates !"}},
    {"Drilling Services",
     1'200'000,
     {"You will reduce the costs for transporting inflammables and your profit will be increased by +10%.",
      "Reducirás los costes del transporte de productos inflamables y tu beneficio aumentará un +10%.",
      "Sie senken die Kosten für den Transport brennbarer Stoffe, und Ihr Gewinn steigt um +10 %.",
      "Vei reduce costurile pentru transportul de inflamabile, iar profitul tau va creste cu +10%.",
      "Вы снизите расходы на перевозку горючих веществ, и ваша прибыль вырастет на +10%.",
      "您将降低易燃品的运输成本，利润将提高10%。",
      "Ridurrai i costi per il trasporto di sostanze infiammabili e il tuo profitto aumenterà del +10%.",
      "Vous réduirez les coûts du transport de produits inflammables et votre profit augmentera de +10 %."}},
    {"Safety Services",
     1'700'000,
     {"The transport of inflammables will be done safely. Thus, the profit will be increased by +15%.",
      "El transporte de productos inflamables se hará con total seguridad. Así, el beneficio aumentará un +15%.",
      "Brennbare Stoffe werden sicher transportiert. So steigt der Gewinn um +15 %.",
      "Transportul de inflamabile se va face in siguranta. Astfel, profitul va creste cu +15%.",
      "Горючие вещества будут перевозиться безопасно. Так прибыль вырастет на +15%.",
      "易燃品的运输将安全无忧。因此，利润将提高15%。",
      "Il trasporto di sostanze infiammabili avverrà in sicurezza. Così il profitto aumenterà del +15%.",
      "Le transport de produits inflammables se fera en toute sécurité. Ainsi, le profit augmentera de +15 %."}},
    {"Security Company",
     1'800'000,
     {"All your boats will have bodyguards and the chances of being attacked by pirates will decrease.",
      "Todos tus barcos tendrán guardaespaldas y las probabilidades de sufrir un ataque pirata disminuirán.",
      "Alle Ihre Boote bekommen Leibwächter, und die Gefahr von Piratenangriffen sinkt.",
      "Toate barcile tale vor avea bodyguarzi, iar sansele de a fi atacat de pirati vor scadea.",
      "На всех ваших судах будет охрана, и вероятность нападения пиратов снизится.",
      "您所有的船只都将配备保镖，遭到海盗袭击的几率将会降低。",
      "Tutte le tue barche avranno guardie del corpo e le probabilità di essere attaccati dai pirati "
      "diminuiranno.",
      "Tous vos bateaux auront des gardes du corps et les risques d'attaque de pirates diminueront."}},
    {"Hotel Services",
     2'000'000,
     {"Help your passengers enjoy room service or clean rooms.\n Hotel services will bring you a profit of +10% for "
      "passenger transport.",
      "Ayuda a tus pasajeros a disfrutar del servicio de habitaciones y de camarotes limpios.\n Los servicios de "
      "hotel te darán un beneficio del +10% en el transporte de pasajeros.",
      "Bieten Sie Ihren Passagieren Zimmerservice und saubere Kabinen.\n Hotelservices bringen Ihnen +10 % Gewinn "
      "beim Passagiertransport.",
      "Ajuta-ti pasagerii sa se bucure de room service si de camere curate.\n Serviciile hoteliere iti vor aduce un "
      "profit de +10% pentru transportul de pasageri.",
      "Порадуйте пассажиров обслуживанием в номерах и чистыми каютами.\n Гостиничные услуги принесут вам +10% "
      "прибыли от перевозки пассажиров.",
      "让您的乘客享受客房服务和整洁的客房。\n酒店服务将为您的客运带来10%的额外利润。",
      "Offri ai tuoi passeggeri il servizio in camera e cabine pulite.\n I servizi alberghieri ti porteranno un "
      "profitto del +10% sul trasporto di passeggeri.",
      "Offrez à vos passagers le service en chambre et des cabines propres.\n Les services hôteliers vous "
      "rapporteront +10 % sur le transport de passagers."}},
    {"Quenloft Restaurants",
     2'500'000,
     {"All your ships will have a restaurant.\n Passengers will be more satisfied and the profit will be increased "
      "by +10%.",
      "Todos tus barcos tendrán un restaurante.\n Los pasajeros estarán más satisfechos y el beneficio aumentará un "
      "+10%.",
      "Alle Ihre Schiffe bekommen ein Restaurant.\n Die Passagiere sind zufriedener, und der Gewinn steigt um "
      "+10 %.",
      "Toate navele tale vor avea un restaurant.\n Pasagerii vor fi mai multumiti, iar profitul va creste cu +10%.",
      "На всех ваших судах появится ресторан.\n Пассажиры будут довольнее, а прибыль вырастет на +10%.",
      "您所有的船上都将设有餐厅。\n乘客会更加满意，利润将提高10%。",
      "Tutte le tue navi avranno un ristorante.\n I passeggeri saranno più soddisfatti e il profitto aumenterà del "
      "+10%.",
      "Tous vos navires auront un restaurant.\n Les passagers seront plus satisfaits et le profit augmentera de "
      "+10 %."}},
    {"Quenloft Technology",
     3'000'000,
     {"All your ships will have a cinema and ballroom.\n Thus, passengers will be more satisfied and the profit will "
      "be increased by +15%.",
      "Todos tus barcos tendrán un cine y un salón de baile.\n Así, los pasajeros estarán más satisfechos y el "
      "beneficio aumentará un +15%.",
      "Alle Ihre Schiffe bekommen ein Kino und einen Ballsaal.\n So sind die Passagiere zufriedener, und der Gewinn "
      "steigt um +15 %.",
      "Toate navele tale vor avea un cinematograf si o sala de bal.\n Astfel, pasagerii vor fi mai multumiti, iar "
      "profitul va creste cu +15%.",
      "На всех ваших судах появятся кинотеатр и бальный зал.\n Так пассажиры будут довольнее, а прибыль вырастет "
      "на +15%.",
      "您所有的船上都将设有电影院和舞厅。\n因此，乘客会更加满意，利润将提高15%。",
      "Tutte le tue navi avranno un cinema e una sala da ballo.\n Così i passeggeri saranno più soddisfatti e il "
      "profitto aumenterà del +15%.",
      "Tous vos navires auront un cinéma et une salle de bal.\n Ainsi, les passagers seront plus satisfaits et le "
      "profit augmentera de +15 %."}},
    {"Boat Constructor",
     5'000'000,
     {"Contribute to the construction of your ships and you will be able to buy ships at a reduced cost of 10%.",
      "Participa en la construcción de tus barcos y podrás comprarlos con un 10% de descuento.",
      "Beteiligen Sie sich am Bau Ihrer Schiffe, und Sie können Schiffe 10 % günstiger kaufen.",
      "Contribuie la constructia navelor tale si vei putea cumpara nave cu 10% mai ieftin.",
      "Участвуйте в постройке своих судов, и вы сможете покупать их на 10% дешевле.",
      "参与您船只的建造，购买船只时即可享受10%的折扣。",
      "Contribuisci alla costruzione delle tue navi e potrai acquistarle con uno sconto del 10%.",
      "Participez à la construction de vos navires et vous pourrez les acheter 10 % moins cher."}},
    {"Mechanical Services",
     10'000'000,
     {"If you own this business you will be able to repair all your ships at a 50% discount.",
      "Si eres dueño de este negocio, podrás reparar todos tus barcos con un 50% de descuento.",
      "Wenn Ihnen dieses Geschäft gehört, können Sie alle Ihre Schiffe mit 50 % Rabatt reparieren.",
      "Daca detii aceasta afacere, vei putea repara toate navele tale cu o reducere de 50%.",
      "Если вы владеете этим бизнесом, вы сможете ремонтировать все свои суда со скидкой 50%.",
      "拥有这项业务后，维修您所有的船只均可享受50%的折扣。",
      "Se possiedi questa attività, potrai riparare tutte le tue navi con uno sconto del 50%.",
      "Si vous possédez cette entreprise, vous pourrez réparer tous vos navires avec 50 % de réduction."}},
    {"Petrol Company",
     15'000'000,
     {"If you own an oil business, the cost of refueling your ships will be reduced by 50%.",
      "Si eres dueño de un negocio petrolero, el coste de repostar tus barcos se reducirá un 50%.",
      "Wenn Ihnen ein Ölunternehmen gehört, kostet das Betanken Ihrer Schiffe 50 % weniger.",
      "Daca detii o afacere cu petrol, costul alimentarii navelor tale va scadea cu 50%.",
      "Если вы владеете нефтяным бизнесом, заправка ваших судов подешевеет на 50%.",
      "拥有石油业务后，您船只的加油费用将降低50%。",
      "Se possiedi un'attività petrolifera, il costo del rifornimento delle tue navi si ridurrà del 50%.",
      "Si vous possédez une entreprise pétrolière, le coût du ravitaillement de vos navires sera réduit de "
      "50 %."}},
}};

// The money error around the grouped price: what comes before it and after it.
struct Sentence {
    // The price stands in the middle because languages put different words after it: German needs
    // "haben, um dieses Geschäft zu kaufen" behind the number. Nothing is added when the pieces
    // are joined, so the spacing belongs to them: before ends with a space where the language
    // wants one, which Chinese does not, and after starts with the dollar sign.
    std::string_view before, after;
};
// Uses the same language order as the descriptions, since one language number indexes both. A new
// language needs an entry here and in each business row. If an entry were left out, the array
// would still compile and fill the place with two empty views, so the message would be the bare
// price.
constexpr std::array<Sentence, kLanguageCount> kMoneyError{{
    {"You must have at least ", "$."},
    {"Debe tener al menos ", "$ para comprar este negocio."},
    {"Sie müssen mindestens ", "$ haben, um dieses Geschäft zu kaufen."},
    {"Trebuie sa ai minimum ", "$!"},
    {"у вас должно быть не менее ", "$ долларов, чтобы купить этот бизнес."},
    {"您必须至少有", "$才能购买此业务。"},
    {"Devi avere almeno ", "$ per acquistare questa attività."},
    {"Vous devez avoir au moins ", "$ pour acheter cette entreprise."},
}};

// The single place where a bizid becomes a table row; the public lookups go through it and test
// its result for null. The pointer leads into static storage, so it stays valid for the whole run
// and must not be freed.
const Business* business(int32_t bizid) {
    // The check has to come before the subtraction. For bizid 0 the index would be -1, which as
    // size_t becomes a huge number, and operator[] does not check its range. Only the chosen
    // branch of the conditional is evaluated, so a refused number never reaches the array. This
    // relies on isBusiness accepting no number outside 1..kBusinessCount. Example: bizid 15 gives
    // index 14, the last row.
    return isBusiness(bizid) ? &kBusinesses[static_cast<size_t>(bizid - 1)] : nullptr;
}

}  // namespace

// Reads the same field that moneyErrorText prints, so the sum compared against and the sum shown
// to the player cannot drift apart.
std::optional<int32_t> businessPrice(int32_t bizid) {
    if (const Business* b = business(bizid)) return b->price;
    // Empty rather than 0, because a caller could take 0 for a real price and treat the business
    // as free.
    return std::nullopt;
}

// The returned view points into the constant table, so a caller may keep it for the whole run
// without copying. That holds as long as the names stay literals.
std::optional<std::string_view> businessName(int32_t bizid) {
    if (const Business* b = business(bizid)) return b->name;
    return std::nullopt;
}

// Needs both a valid business and a valid language. There is no fallback to English: a known bizid
// with an unknown language gives nothing, not a panel with the name alone.
std::optional<std::string> businessInfoText(int32_t bizid, int32_t language) {
    const Business* b = business(bizid);
    // The language is looked up only once the row is known, since b->description would dereference
    // null otherwise. A missing business and a missing language both end as a null description, so
    // the one test below covers the two cases, and b is known to be non-null after it.
    const std::string_view* description = b ? byLanguage(b->description, language) : nullptr;
    if (!description) return std::nullopt;
    // Starts an owned string, because the result is assembled per call and cannot be a view into
    // the table. For bizid 2 in language 1 it becomes "Tuna Market", an empty line, then "If you
    // own this business, each transport of fish...".
    std::string s(b->name);
    s += "\n\n";
    s += *description;
    return s;
}

// Does not look at the player's cash: it words the message for any valid pair of numbers, and
// deciding whether the cash falls short is up to the caller.
std::optional<std::string> moneyErrorText(int32_t bizid, int32_t language) {
    const Business* b = business(bizid);
    const Sentence* sentence = byLanguage(kMoneyError, language);
    // The two lookups above are independent, so both pointers need testing before either is used.
    if (!b || !sentence) return std::nullopt;
    // The views are turned into strings first because std::string has long had no operator+ for a
    // string_view. Example: bizid 3 in language 8 joins "Vous devez avoir au moins ", "500,000"
    // and "$ pour acheter cette entreprise.". The grouping takes no language, so the commas are
    // the same in all eight.
    return std::string(sentence->before) + formatGrouped(b->price) + std::string(sentence->after);
}

// Built on tileSprite so that the two pictures of a tile share one path and differ by the suffix
// alone; bizid 4 gives "Images/ScrollMenu/biz4owned". Renaming the folder or prefix is then one
// change, but both image sets have to follow it.
std::string ownedTileSprite(int32_t bizid) { return tileSprite(bizid) + "owned"; }

// The number goes into the path as it is, without the range test of the table lookups, so the
// caller is expected to pass a bizid that exists. There is no padding: 7 gives "biz7" and 12 gives
// "biz12", and the image names must match that.
std::string tileSprite(int32_t bizid) { return "Images/ScrollMenu/biz" + std::to_string(bizid); }

}  // namespace game
