/*
 * Turns the two built-in market tables into RegionTree values. Each table row names a level-1
 * region and a level-2 region and joins all of that level-2 region's level-3 names into one
 * '|'-separated literal. buildTree splits each row and adds one level-1, level-2, level-3 triple
 * per name, in table order. builtInRegions builds both trees once, on its first call, and hands
 * out references to them.
 */
#include "shared_lib/config/BuiltInRegions.h"

#include "shared_lib/constants/TableConventions.h"

namespace brisq::shared {

namespace {

// One level-2 region with its level-3 names joined by '|'.
struct RegionEntry {
    // Repeated on every row of its level-2 regions; rows of the same level-1 region sit next to
    // each other, and buildTree needs no grouping because each add call carries all three names.
    QStringView level1;
    // Unique only within its level-1 region in these tables. A name can recur at another level, as
    // "Kennedy" does: it is a level-2 region under Man and a level-3 name under Ahougnansou and
    // Gbeuliville.
    QStringView level2;
    // One literal per row holding every level-3 name. A row with a single name, such as "Kossou",
    // has no separator and still yields one entry. Level-3 names repeat across rows (many "San
    // Rafael" and "San Antonio" districts), so they identify a place only together with their
    // level-2 parent.
    QStringView level3;
};

// clang-format off
constexpr RegionEntry kCoteDIvoire[] = {
    {u"Abidjan", u"Cocody", u"Angré|2 Plateaux|Riviera 1|Riviera 2|Riviera 3|Riviera Palmeraie|Bonoumin|Danga|Saint-Jean|Blockhaus"},
    {u"Abidjan", u"Plateau", u"Plateau Centre|Commerce|Administration"},
    {u"Abidjan", u"Yopougon", u"Niangon|Siporex|Sideci|Toits Rouges|Selmer|Wassakara|Andokoi|Koweït"},
    {u"Abidjan", u"Abobo", u"Abobo Gare|PK18|Avocatier|Sagbé|Anonkoua-Kouté|N'Dotré|Abobo Baoulé"},
    {u"Abidjan", u"Adjamé", u"Adjamé Liberté|220 Logements|Williamsville|Bracodi|Adjamé Village"},
    {u"Abidjan", u"Marcory", u"Zone 4|Biétry|Anoumabo|Marcory Résidentiel|Champroux"},
    {u"Abidjan", u"Treichville", u"Avenue 16|Arras|Biafra|Belleville"},
    {u"Abidjan", u"Koumassi", u"Remblais|Sicogi|Grand Campement|Koumassi Centre|Divo"},
    {u"Abidjan", u"Port-Bouët", u"Vridi|Gonzagueville|Adjouffou|Jean Folly|Derrière Wharf"},
    {u"Abidjan", u"Attécoubé", u"Locodjro|Santé|Agban|Boribana|Abobo-Doumé"},
    {u"Abidjan", u"Bingerville", u"Bingerville Centre|Akandjé|Fêh Kessé"},
    {u"Abidjan", u"Anyama", u"Anyama Centre|Ebimpé|Anyama Adjamé"},
    {u"Abidjan", u"Songon", u"Songon Agban|Songon Kassemblé|Songon M'Brathé"},
    {u"Bouaké", u"Bouaké Centre", u"Commerce|Koko|Dar-es-Salam|Air France|Liberté"},
    {u"Bouaké", u"Ahougnansou", u"Ahougnansou|Broukro|Kennedy"},
    {u"Bouaké", u"Nimbo", u"Nimbo|Belleville|Municipal"},
    {u"Bouaké", u"Gonfreville", u"Gonfreville|Zone Industrielle|Sokoura"},
    {u"Daloa", u"Daloa Centre", u"Commerce|Lobia|Orly|Evêché|Labia"},
    {u"Daloa", u"Tazibouo", u"Tazibouo|Université"},
    {u"Daloa", u"Gbeuliville", u"Gbeuliville|Kennedy"},
    {u"Daloa", u"Huberson", u"Huberson|Soleil"},
    {u"Korhogo", u"Korhogo Centre", u"Commerce|Haoussabougou|Soba|Delafosse"},
    {u"Korhogo", u"Petit Paris", u"Petit Paris|Résidentiel"},
    {u"Korhogo", u"Banaforo", u"Banaforo|Koko"},
    {u"Korhogo", u"Sinistré", u"Sinistré|Mongaha"},
    {u"San-Pédro", u"San-Pédro Centre", u"Cité|Lac|Balmer|Sonouko"},
    {u"San-Pédro", u"Bardot", u"Bardot|Zimbabwe"},
    {u"San-Pédro", u"Séwéké", u"Séwéké|Poro"},
    {u"San-Pédro", u"Zone Industrielle", u"Zone Industrielle|Port"},
    {u"Yamoussoukro", u"Yamoussoukro Centre", u"Habitat|Dioulakro|Assabou|Kokrenou|Millionnaire"},
    {u"Yamoussoukro", u"Attiégouakro", u"Attiégouakro"},
    {u"Yamoussoukro", u"Kossou", u"Kossou"},
    {u"Yamoussoukro", u"Morofé", u"Morofé|N'Zuessy"},
    {u"Man", u"Man Centre", u"Commerce|Libreville|Grand Gbapleu"},
    {u"Man", u"Domoraud", u"Domoraud"},
    {u"Man", u"Kennedy", u"Kennedy"},
    {u"Man", u"Glongouin", u"Glongouin|Dioulabougou"},
    {u"Gagnoa", u"Gagnoa Centre", u"Commerce|Dioulabougou|Garahio"},
    {u"Gagnoa", u"Bedy-Goazon", u"Bedy-Goazon"},
    {u"Gagnoa", u"Dignago", u"Dignago"},
    {u"Divo", u"Divo Centre", u"Commerce|Konankro|Plateau"},
    {u"Divo", u"Ottawa", u"Ottawa"},
    {u"Divo", u"Gbahié", u"Gbahié"},
    {u"Abengourou", u"Abengourou Centre", u"Commerce|Agnikro|Sankadiokro"},
    {u"Abengourou", u"Dioulakro", u"Dioulakro"},
    {u"Abengourou", u"EECI", u"EECI"},
};

// Province, canton and district rows for Costa Rica in the same layout as the table above. A
// canton can share its province's name, as "San José" does under "San José"; the two are kept
// apart only because they sit at different levels of each triple.
constexpr RegionEntry kCostaRica[] = {
    {u"San José", u"San José", u"El Carmen|La Uruca|La Sabana|Mata Redonda|Pavas|Rohrmoser|Zapote|San Sebastián|San Francisco de Dos Ríos|Hatillo|San Juan de Dios"},
    {u"San José", u"Alajuelita", u"Alajuelita|San Josecito|San Antonio|Concepción|San Felipe"},
    {u"San José", u"Escazú", u"Escazú|San Antonio|San Rafael"},
    {u"San José", u"Desamparados", u"Desamparados|San Miguel|San Juan de Dios|San Rafael Arriba|San Antonio|Frailes|Patarrá|San Cristóbal|Rosario|Damas|San Rafael Abajo|Gravilias|Los Guido"},
    {u"San José", u"Puriscal", u"Santiago|Mercedes Sur|Barbacoas|Grifo Alto|San Rafael|Candelarita|Desamparaditos|San Antonio|Chires"},
    {u"San José", u"Tarrazú", u"San Marcos|San Lorenzo|San Carlos"},
    {u"San José", u"Aserrí", u"Aserrí|Tarbaca|Vuelta de Jorco|San Gabriel|Legua|Monterrey|Salitrillos"},
    {u"San José", u"Mora", u"Colón|Guayabo|Tabarcia|Piedras Negras|Picagres|Jaris|Quitirrisí"},
    {u"San José", u"Goicoechea", u"Guadalupe|San Francisco|Calle Blancos|Mata de Plátano|Ipís|Rancho Redondo|Purral"},
    {u"San José", u"Santa Ana", u"Santa Ana|Salitral|Pozos|Uruca|Piedades|Brasil"},
    {u"Alajuela", u"Alajuela", u"Alajuela|San José|Carrizal|San Antonio|Guácima|San Isidro|Sabanilla|San Rafael|Río Segundo|Desamparados|Turrúcares|Tambor|Garita|Sarapiquí"},
    {u"Alajuela", u"San Ramón", u"San Ramón|Santiago|San Juan|Piedades Norte|Piedades Sur|San Rafael|San Isidro|Ángeles|Alfaro|Volio|Concepción|Zapotal|Peñas Blancas|San Lorenzo"},
    {u"Alajuela", u"Grecia", u"Grecia|San Isidro|San José|San Roque|Tacares|Puente de Piedra|Bolívar"},
    {u"Alajuela", u"San Mateo", u"San Mateo|Desmonte|Jesús María|Labrador"},
    {u"Alajuela", u"Atenas", u"Atenas|Jesús|Mercedes|San Isidro|Concepción|San José|Santa Eulalia|Escobal"},
    {u"Alajuela", u"Naranjo", u"Naranjo|San Miguel|San José|Cirrí Sur|San Jerónimo|San Juan|El Rosario|Palmitos"},
    {u"Alajuela", u"Palmares", u"Palmares|Zaragoza|Buenos Aires|Santiago|Candelaria|Esquipulas|La Granja"},
    {u"Alajuela", u"Poás", u"San Pedro|San Juan|San Rafael|Carrillos|Sabana Redonda"},
    {u"Alajuela", u"Orotina", u"Orotina|El Mastate|Hacienda Vieja|Coyolar|La Ceiba"},
    {u"Alajuela", u"San Carlos", u"Quesada|Florencia|Buenavista|Aguas Zarcas|Venecia|Pital|La Fortuna|La Tigra|La Palmera|Venado|Cutris|Monterrey|Pocosol"},
    {u"Alajuela", u"Zarcero", u"Zarcero|Laguna|Tapesco|Guadalupe|Palmira|Zapote|Brisas"},
    {u"Alajuela", u"Valverde Vega", u"Sarchí Norte|Sarchí Sur|Toro Amarillo|San Pedro|Rodríguez"},
    {u"Alajuela", u"Upala", u"Upala|Aguas Claras|San José|Bijagua|Delicias|Dos Ríos|Yolillal|Canalete"},
    {u"Alajuela", u"Los Chiles", u"Los Chiles|Caño Negro|El Amparo|San Jorge"},
    {u"Alajuela", u"Guatuso", u"San Rafael|Buenavista|Cote|Katira"},
    {u"Alajuela", u"Río Cuarto", u"Río Cuarto|Santa Rita|Santa Isabel"},
    {u"Cartago", u"Cartago", u"Oriental|Occidental|Carmen|San Nicolás|Aguacaliente|Guadalupe|Corralillo|Tierra Blanca|Dulce Nombre|Llano Grande|Quebradilla"},
    {u"Cartago", u"Paraíso", u"Paraíso|Santiago|Orosi|Cachí|Llanos de Santa Lucía|Birrisito"},
    {u"Cartago", u"La Unión", u"Tres Ríos|San Diego|San Juan|San Rafael|Concepción|Dulce Nombre|San Ramón|Río Azul"},
    {u"Cartago", u"Oreamuno", u"San Rafael|Cot|Potrero Cerrado|Cipreses|Santa Rosa"},
    {u"Cartago", u"El Guarco", u"El Tejar|San Isidro|Tobosi|Patio de Agua"},
    {u"Cartago", u"Jiménez", u"Juan Viñas|Tucurrique|Pejibaye"},
    {u"Cartago", u"Turrialba", u"Turrialba|La Suiza|Peralta|Santa Cruz|Santa Teresita|Pavones|Tuis|Tayutic|Santa Rosa|Tres Equis|La Isabel|Chirripó"},
    {u"Cartago", u"Alvarado", u"Pacayas|Cervantes|Capellades"},
    {u"Heredia", u"Heredia", u"Heredia|Mercedes|San Francisco|Ulloa|Varablanca"},
    {u"Heredia", u"Barva", u"Barva|San Pedro|San Pablo|San Roque|Santa Lucía|San José de la Montaña"},
    {u"Heredia", u"Santo Domingo", u"Santo Domingo|San Vicente|San Miguel|Paracito|Santo Tomás|Santa Rosa|Tures|Pará"},
    {u"Heredia", u"Santa Bárbara", u"Santa Bárbara|San Pedro|San Juan|Jesús|Santo Domingo|Purabá"},
    {u"Heredia", u"San Rafael", u"San Rafael|San Josecito|Santiago|Ángeles|Concepción"},
    {u"Heredia", u"San Isidro", u"San Isidro|San José|Concepción|San Francisco"},
    {u"Heredia", u"Belén", u"San Antonio|La Ribera|La Asunción"},
    {u"Heredia", u"Flores", u"San Joaquín|Barrantes|Llorente"},
    {u"Heredia", u"San Pablo", u"San Pablo|Rincón de Sabanilla"},
    {u"Guanacaste", u"Liberia", u"Liberia|Cañas Dulces|Mayorga|Nacascolo|Curubandé"},
    {u"Guanacaste", u"Nicoya", u"Nicoya|Mansión|San Antonio|Quebrada Honda|Sámara|Nosara|Belén de Nosarita"},
    {u"Guanacaste", u"Santa Cruz", u"Santa Cruz|Bolsón|Veintisiete de Abril|Tempate|Cartagena|Cuajiniquil|Diriá|Cabo Velas|Tamarindo"},
    {u"Guanacaste", u"Bagaces", u"Bagaces|La Fortuna|Mogote|Río Naranjo"},
    {u"Guanacaste", u"Carrillo", u"Filadelfia|Palmira|Sardinal|Belén"},
    {u"Guanacaste", u"Cañas", u"Cañas|Palmira|San Miguel|Bebedero|Porozal"},
    {u"Guanacaste", u"Abangares", u"Las Juntas|Sierra|San Juan|Colorado"},
    {u"Guanacaste", u"Tilarán", u"Tilarán|Quebrada Grande|Tronadora|Santa Rosa|Líbano|Tierras Morenas|Arenal|Cabeceras"},
    {u"Guanacaste", u"Nandayure", u"Carmona|Santa Rita|Zapotal|San Pablo|Porvenir|Bejuco"},
    {u"Guanacaste", u"La Cruz", u"La Cruz|Santa Cecilia|La Garita|Santa Elena"},
    {u"Guanacaste", u"Hojancha", u"Hojancha|Monte Romo|Puerto Carrillo|Huacas|Matambú"},
    {u"Puntarenas", u"Puntarenas", u"Puntarenas|Pitahaya|Chomes|Lepanto|Paquera|Manzanillo|Guacimal|Barranca|Isla del Coco|Cóbano|Chacarita|Chira|Acapulco|El Roble|Arancibia"},
    {u"Puntarenas", u"Esparza", u"Espíritu Santo|San Juan Grande|Macacona|San Rafael|San Jerónimo|Caldera"},
    {u"Puntarenas", u"Buenos Aires", u"Buenos Aires|Volcán|Potrero Grande|Boruca|Pilas|Colinas|Chánguena|Biolley|Brunka"},
    {u"Puntarenas", u"Montes de Oro", u"Miramar|La Unión|San Isidro"},
    {u"Puntarenas", u"Osa", u"Puerto Cortés|Palmar|Sierpe|Bahía Ballena|Piedras Blancas|Bahía Drake"},
    {u"Puntarenas", u"Quepos", u"Quepos|Savegre|Naranjito"},
    {u"Puntarenas", u"Golfito", u"Golfito|Puerto Jiménez|Guaycará|Pavón"},
    {u"Puntarenas", u"Coto Brus", u"San Vito|Sabalito|Aguabuena|Limoncito|Pittier|Gutiérrez Braun"},
    {u"Puntarenas", u"Parrita", u"Parrita"},
    {u"Puntarenas", u"Corredores", u"Corredor|La Cuesta|Canoas|Laurel"},
    {u"Puntarenas", u"Garabito", u"Jacó|Tárcoles"},
    {u"Limón", u"Limón", u"Limón|Valle La Estrella|Río Blanco|Matama"},
    {u"Limón", u"Pococí", u"Guápiles|Jiménez|Rita|Roxana|Cariari|Colorado|La Colonia"},
    {u"Limón", u"Siquirres", u"Siquirres|Pacuarito|Florida|Germania|El Cairo|Alegría|Reventazón"},
    {u"Limón", u"Talamanca", u"Bratsi|Sixaola|Cahuita|Telire"},
    {u"Limón", u"Matina", u"Matina|Batán|Carrandi"},
    {u"Limón", u"Guácimo", u"Guácimo|Mercedes|Pocora|Río Jiménez|Duacarí"},
};
// clang-format on

template <std::size_t N> RegionTree buildTree(const RegionEntry (&entries)[N])
{
    // Starts empty; a table with no rows would give an empty tree, which the market code treats as
    // having no choices.
    RegionTree tree;
    // N comes from the array reference, so each constexpr table is walked in full without a
    // separate count.
    for (const RegionEntry &entry : entries) {
        // The level-1 and level-2 names are copied to QString once per row and reused for every
        // level-3 name of that row.
        const QString level1 = entry.level1.toString();
        const QString level2 = entry.level2.toString();
        // The split views point into the string literal, so no copy is made until toString. For
        // example, the Plateau row gives three add calls: Plateau Centre, Commerce and
        // Administration. An empty level3 literal would still give one add call with an empty
        // name, because empty parts are kept.
        for (QStringView level3 : entry.level3.split(u'|'))
            tree.add(level1, level2, level3.toString());
    }
    // Returned by value. It runs only while the function-local statics below are initialised.
    return tree;
}

} // namespace

// The id is compared exactly as given, with no trimming or case folding, so "CI" or " ci" falls
// through to the empty tree, unlike marketTimezoneName, which normalises its id.
const RegionTree &builtInRegions(QStringView marketId)
{
    // Function-local statics are initialised once, thread-safely, when control first reaches them.
    // Because all three declarations come before the tests, the first call builds both market
    // trees, whichever id it asks for.
    static const RegionTree coteDIvoire = buildTree(kCoteDIvoire);
    static const RegionTree costaRica = buildTree(kCostaRica);
    // A shared empty tree, so an unknown id still gets a reference that stays valid for the
    // program's lifetime rather than a reference to a temporary.
    static const RegionTree none;
    // The header documents this constant as "ci", and the one below as "cr".
    if (marketId == tables::market_id::ci)
        return coteDIvoire;
    if (marketId == tables::market_id::cr)
        return costaRica;
    // Callers cannot tell an unknown id from a market without data except by checking isEmpty on
    // the result.
    return none;
}

} // namespace brisq::shared
