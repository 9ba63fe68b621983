/*
 * A fixed bilingual catalogue of professional categories, their subcategories and the labels
 * categories used to carry, with lookups over it. Each category's French text is its key, paired
 * with a Spanish label and a group id from kGroups; subcategories name their parent by that key,
 * and former labels point to a current key. Catalogue builds hash maps from the tables on first
 * use, and each lookup that takes a category key also accepts a former label. Labels come back in
 * French for "fr" and in Spanish for any other code; unknown input comes back unchanged.
 */
#include "shared_lib/search/ProCategories.h"

#include <QHash>

#include <array>

namespace brisq::shared {

namespace {

// Each entry holds the French key, the Spanish label and the group id, in that order.
// Subcategories and former labels match the French text character for character, so changing it
// cuts them off. The table's order is the order allCategories returns, and each group used here
// appears in kGroups.
constexpr ProCategory kCategories[] = {
    {u"Coiffure", u"Peluquería", u"hair"},
    {u"Coiffure afro & Tresses", u"Peluquería afro & Trenzas", u"hair"},
    {u"Barbier", u"Barbería", u"hair"},
    {u"Extensions & Perruques", u"Extensiones & Pelucas", u"hair"},
    {u"Ongles & Manucure", u"Uñas & Manicura", u"beauty"},
    {u"Maquillage", u"Maquillaje", u"beauty"},
    {u"Cils & Sourcils", u"Pestañas & Cejas", u"beauty"},
    {u"Soins du visage", u"Cuidado facial", u"beauty"},
    {u"Épilation", u"Depilación", u"beauty"},
    {u"Bronzage", u"Bronceado", u"beauty"},
    {u"Massage", u"Masajes", u"wellness"},
    {u"Spa & Relaxation", u"Spa & Relajación", u"wellness"},
    {u"Minceur & Soins du corps", u"Adelgazamiento & Cuidado corporal", u"wellness"},
    {u"Méditation & Sophrologie", u"Meditación & Sofrología", u"wellness"},
    {u"Acupuncture & Médecines douces", u"Acupuntura & Medicina alternativa", u"wellness"},
    {u"Médecine générale", u"Medicina general", u"health"},
    {u"Dentiste & Orthodontie", u"Odontología & Ortodoncia", u"health"},
    {u"Psychologie & Thérapie", u"Psicología & Terapia", u"health"},
    {u"Kinésithérapie & Ostéopathie", u"Fisioterapia & Osteopatía", u"health"},
    {u"Nutrition & Diététique", u"Nutrición & Dietética", u"health"},
    {u"Médecine esthétique", u"Medicina estética", u"health"},
    {u"Ophtalmologie & Optométrie", u"Oftalmología & Optometría", u"health"},
    {u"Podologie", u"Podología", u"health"},
    {u"Orthophonie", u"Terapia del lenguaje", u"health"},
    {u"Sage-femme & Doula", u"Partera & Doula", u"health"},
    {u"Coach sportif & Fitness", u"Entrenador personal & Fitness", u"sport"},
    {u"Yoga & Pilates", u"Yoga & Pilates", u"sport"},
    {u"Danse", u"Danza", u"sport"},
    {u"Avocat & Services juridiques", u"Abogado & Servicios legales", u"services"},
    {u"Notaire", u"Notaría", u"services"},
    {u"Comptabilité & Fiscalité", u"Contabilidad & Impuestos", u"services"},
    {u"Conseil & Coaching professionnel", u"Consultoría & Coaching profesional", u"services"},
    {u"Immobilier", u"Bienes raíces", u"services"},
    {u"Finances & Assurances", u"Finanzas & Seguros", u"services"},
    {u"Architecture & Décoration", u"Arquitectura & Decoración", u"services"},
    {u"Couture & Retouches", u"Costura & Arreglos", u"services"},
    {u"Soutien scolaire & Cours particuliers", u"Tutorías & Clases particulares", u"education"},
    {u"Cours de langues", u"Clases de idiomas", u"education"},
    {u"Musique & Arts", u"Música & Artes", u"education"},
    {u"Toilettage animalier", u"Peluquería de mascotas", u"pets"},
    {u"Vétérinaire", u"Veterinario", u"pets"},
    {u"Éducation canine", u"Adiestramiento canino", u"pets"},
    {u"Tatouage", u"Tatuaje", u"ink"},
    {u"Piercing", u"Piercing", u"ink"},
    {u"Photographie & Vidéo", u"Fotografía & Video", u"media"},
    {u"Événementiel & Mariages", u"Eventos & Bodas", u"media"},
};

// Links a subcategory to its parent through the parent's French key. The key must match a
// kCategories entry exactly, or subcategoriesOf never lists the subcategory.
struct SubcategoryEntry {
    QStringView category;
    ProSubcategory sub;
};

// One text stands for both languages when they are the same.
constexpr SubcategoryEntry kSubcategories[] = {
    {u"Coiffure", {u"Coloration & Balayage", u"Coloración & Balayage"}},
    {u"Coiffure", {u"Lissage & Défrisage", u"Alisado & Desrizado"}},
    {u"Coiffure", {u"Coiffure mariée & événement", u"Peinado de novia & eventos"}},
    {u"Coiffure", {u"Cheveux bouclés & frisés", u"Cabello rizado & crespo"}},
    {u"Coiffure afro & Tresses", {u"Tresses & Braids", u"Trenzas & Braids"}},
    {u"Coiffure afro & Tresses", {u"Locks & Dreadlocks", u"Locks & Dreadlocks"}},
    {u"Coiffure afro & Tresses", {u"Crochet braids", u"Crochet braids"}},
    {u"Coiffure afro & Tresses", {u"Tissage", u"Tejido & Weave"}},
    {u"Coiffure afro & Tresses", {u"Twists & Vanilles", u"Twists"}},
    {u"Coiffure afro & Tresses", {u"Nattes collées", u"Cornrows"}},
    {u"Extensions & Perruques", {u"Pose d'extensions", u"Colocación de extensiones"}},
    {u"Extensions & Perruques", {u"Perruques & Lace wigs", u"Pelucas & Lace wigs"}},
    {u"Ongles & Manucure", {u"Nail art", u"Nail art"}},
    {u"Maquillage", {u"Maquillage mariée & événement", u"Maquillaje de novia & eventos"}},
    {u"Maquillage", {u"Maquillage permanent", u"Maquillaje permanente"}},
    {u"Maquillage", {u"Maquillage artistique & FX", u"Maquillaje artístico & FX"}},
    {u"Cils & Sourcils", {u"Extensions de cils", u"Extensiones de pestañas"}},
    {u"Cils & Sourcils", {u"Microblading & Microshading", u"Microblading & Microshading"}},
    {u"Épilation", {u"Épilation laser & lumière pulsée", u"Depilación láser & luz pulsada"}},
    {u"Épilation", {u"Électrolyse", u"Electrólisis"}},
    {u"Massage", {u"Drainage lymphatique", u"Drenaje linfático"}},
    {u"Massage", {u"Massage sportif", u"Masaje deportivo"}},
    {u"Massage", {u"Massage prénatal", u"Masaje prenatal"}},
    {u"Massage", {u"Massage thaï", u"Masaje tailandés"}},
    {u"Massage", {u"Réflexologie", u"Reflexología"}},
    {u"Méditation & Sophrologie", {u"Sophrologie", u"Sofrología"}},
    {u"Méditation & Sophrologie", {u"Hypnose", u"Hipnosis"}},
    {u"Méditation & Sophrologie", {u"Breathwork & Respiration", u"Breathwork & Respiración"}},
    {u"Acupuncture & Médecines douces", {u"Acupuncture", u"Acupuntura"}},
    {u"Acupuncture & Médecines douces", {u"Naturopathie", u"Naturopatía"}},
    {u"Acupuncture & Médecines douces", {u"Homéopathie", u"Homeopatía"}},
    {u"Acupuncture & Médecines douces",
     {u"Reiki & Soins énergétiques", u"Reiki & Terapias energéticas"}},
    {u"Acupuncture & Médecines douces", {u"Aromathérapie", u"Aromaterapia"}},
    {u"Psychologie & Thérapie", {u"Thérapie individuelle", u"Terapia individual"}},
    {u"Psychologie & Thérapie", {u"Thérapie de couple", u"Terapia de pareja"}},
    {u"Psychologie & Thérapie", {u"Thérapie familiale", u"Terapia familiar"}},
    {u"Psychologie & Thérapie", {u"Enfants & Adolescents", u"Niños & Adolescentes"}},
    {u"Psychologie & Thérapie",
     {u"Thérapie cognitivo-comportementale (TCC)", u"Terapia cognitivo-conductual (TCC)"}},
    {u"Psychologie & Thérapie", {u"EMDR", u"EMDR"}},
    {u"Psychologie & Thérapie", {u"Sexologie", u"Sexología"}},
    {u"Psychologie & Thérapie", {u"Hypnothérapie", u"Hipnoterapia"}},
    {u"Kinésithérapie & Ostéopathie", {u"Kinésithérapie", u"Fisioterapia"}},
    {u"Kinésithérapie & Ostéopathie", {u"Ostéopathie", u"Osteopatía"}},
    {u"Kinésithérapie & Ostéopathie", {u"Chiropraxie", u"Quiropráctica"}},
    {u"Kinésithérapie & Ostéopathie", {u"Kiné du sport", u"Fisioterapia deportiva"}},
    {u"Kinésithérapie & Ostéopathie",
     {u"Rééducation périnéale", u"Rehabilitación del piso pélvico"}},
    {u"Nutrition & Diététique", {u"Nutrition sportive", u"Nutrición deportiva"}},
    {u"Nutrition & Diététique", {u"Nutrition clinique", u"Nutrición clínica"}},
    {u"Nutrition & Diététique", {u"Troubles alimentaires", u"Trastornos alimentarios"}},
    {u"Nutrition & Diététique",
     {u"Nutrition prénatale & infantile", u"Nutrición prenatal & infantil"}},
    {u"Dentiste & Orthodontie", {u"Orthodontie & Aligneurs", u"Ortodoncia & Alineadores"}},
    {u"Dentiste & Orthodontie", {u"Implantologie", u"Implantología"}},
    {u"Dentiste & Orthodontie", {u"Dentisterie pédiatrique", u"Odontopediatría"}},
    {u"Sage-femme & Doula", {u"Sage-femme", u"Partera"}},
    {u"Sage-femme & Doula", {u"Doula", u"Doula"}},
    {u"Coach sportif & Fitness", {u"Personal training", u"Entrenamiento personal"}},
    {u"Coach sportif & Fitness", {u"Préparation physique", u"Preparación física"}},
    {u"Coach sportif & Fitness", {u"Boxe & Sports de combat", u"Boxeo & Deportes de combate"}},
    {u"Coach sportif & Fitness", {u"HIIT & Crossfit", u"HIIT & Crossfit"}},
    {u"Coach sportif & Fitness", {u"Stretching & Mobilité", u"Stretching & Movilidad"}},
    {u"Yoga & Pilates", {u"Hatha yoga", u"Hatha yoga"}},
    {u"Yoga & Pilates", {u"Vinyasa", u"Vinyasa"}},
    {u"Yoga & Pilates", {u"Yin yoga", u"Yin yoga"}},
    {u"Yoga & Pilates", {u"Ashtanga", u"Ashtanga"}},
    {u"Yoga & Pilates", {u"Yoga prénatal", u"Yoga prenatal"}},
    {u"Yoga & Pilates", {u"Yoga aérien", u"Yoga aéreo"}},
    {u"Yoga & Pilates", {u"Pilates mat", u"Pilates mat"}},
    {u"Yoga & Pilates", {u"Pilates reformer", u"Pilates reformer"}},
    {u"Danse", {u"Salsa & Bachata", u"Salsa & Bachata"}},
    {u"Danse", {u"Danses de salon", u"Bailes de salón"}},
    {u"Danse", {u"Hip-hop", u"Hip-hop"}},
    {u"Danse", {u"Afro dance", u"Afro dance"}},
    {u"Danse", {u"Danse classique", u"Ballet clásico"}},
    {u"Danse", {u"Danse contemporaine", u"Danza contemporánea"}},
    {u"Danse", {u"Pole dance", u"Pole dance"}},
    {u"Avocat & Services juridiques", {u"Droit de la famille", u"Derecho de familia"}},
    {u"Avocat & Services juridiques", {u"Droit du travail", u"Derecho laboral"}},
    {u"Avocat & Services juridiques", {u"Droit immobilier", u"Derecho inmobiliario"}},
    {u"Avocat & Services juridiques", {u"Droit des affaires", u"Derecho mercantil"}},
    {u"Avocat & Services juridiques", {u"Droit pénal", u"Derecho penal"}},
    {u"Avocat & Services juridiques", {u"Immigration", u"Migración & Extranjería"}},
    {u"Avocat & Services juridiques", {u"Propriété intellectuelle", u"Propiedad intelectual"}},
    {u"Conseil & Coaching professionnel", {u"Coaching carrière", u"Coaching de carrera"}},
    {u"Conseil & Coaching professionnel", {u"Coaching de vie", u"Coaching de vida"}},
    {u"Conseil & Coaching professionnel", {u"Conseil en entreprise", u"Consultoría empresarial"}},
    {u"Architecture & Décoration", {u"Architecte", u"Arquitecto"}},
    {u"Architecture & Décoration", {u"Architecte d'intérieur", u"Arquitecto de interiores"}},
    {u"Architecture & Décoration", {u"Décoration d'intérieur", u"Decoración de interiores"}},
    {u"Architecture & Décoration", {u"Home staging", u"Home staging"}},
    {u"Architecture & Décoration", {u"Paysagisme", u"Paisajismo"}},
    {u"Couture & Retouches", {u"Sur-mesure & Robes de mariée", u"A medida & Vestidos de novia"}},
    {u"Soutien scolaire & Cours particuliers", {u"Mathématiques", u"Matemáticas"}},
    {u"Soutien scolaire & Cours particuliers", {u"Sciences", u"Ciencias"}},
    {u"Soutien scolaire & Cours particuliers", {u"Langues & Rédaction", u"Lenguaje & Redacción"}},
    {u"Soutien scolaire & Cours particuliers", {u"Primaire", u"Primaria"}},
    {u"Soutien scolaire & Cours particuliers", {u"Collège & Lycée", u"Secundaria"}},
    {u"Soutien scolaire & Cours particuliers",
     {u"Préparation aux examens", u"Preparación de exámenes"}},
    {u"Cours de langues", {u"Anglais", u"Inglés"}},
    {u"Cours de langues", {u"Espagnol", u"Español"}},
    {u"Cours de langues", {u"Français", u"Francés"}},
    {u"Cours de langues", {u"Portugais", u"Portugués"}},
    {u"Cours de langues",
     {u"Certifications (TOEFL, IELTS, DELE)", u"Certificaciones (TOEFL, IELTS, DELE)"}},
    {u"Musique & Arts", {u"Piano", u"Piano"}},
    {u"Musique & Arts", {u"Guitare", u"Guitarra"}},
    {u"Musique & Arts", {u"Chant", u"Canto"}},
    {u"Musique & Arts", {u"Batterie & Percussions", u"Batería & Percusión"}},
    {u"Musique & Arts", {u"Violon", u"Violín"}},
    {u"Musique & Arts", {u"Dessin & Peinture", u"Dibujo & Pintura"}},
    {u"Musique & Arts", {u"Théâtre", u"Teatro"}},
    {u"Vétérinaire", {u"NAC & Animaux exotiques", u"Animales exóticos"}},
    {u"Éducation canine", {u"Éducation de base", u"Adiestramiento básico"}},
    {u"Éducation canine", {u"Comportementaliste", u"Etología & Comportamiento"}},
    {u"Éducation canine", {u"Agility", u"Agility"}},
    {u"Tatouage", {u"Fine line", u"Fine line"}},
    {u"Tatouage", {u"Dotwork", u"Dotwork"}},
    {u"Tatouage", {u"Handpoke", u"Handpoke"}},
    {u"Tatouage", {u"Old school & Traditionnel", u"Old school & Tradicional"}},
    {u"Tatouage", {u"Néo-traditionnel", u"Neotradicional"}},
    {u"Tatouage", {u"Réalisme", u"Realismo"}},
    {u"Tatouage", {u"Micro-réalisme", u"Microrealismo"}},
    {u"Tatouage", {u"Blackwork", u"Blackwork"}},
    {u"Tatouage", {u"Japonais (Irezumi)", u"Japonés (Irezumi)"}},
    {u"Tatouage", {u"Tribal", u"Tribal"}},
    {u"Tatouage", {u"Lettrage & Calligraphie", u"Lettering & Caligrafía"}},
    {u"Tatouage", {u"Aquarelle", u"Acuarela"}},
    {u"Tatouage", {u"Géométrique", u"Geométrico"}},
    {u"Tatouage", {u"Cover-up", u"Cover-up"}},
    {u"Photographie & Vidéo", {u"Portrait", u"Retrato"}},
    {u"Photographie & Vidéo", {u"Mariage", u"Bodas"}},
    {u"Photographie & Vidéo", {u"Grossesse & Nouveau-né", u"Embarazo & Recién nacido"}},
    {u"Photographie & Vidéo", {u"Produit & Corporate", u"Producto & Corporativo"}},
    {u"Photographie & Vidéo", {u"Photo immobilière", u"Fotografía inmobiliaria"}},
    {u"Photographie & Vidéo", {u"Vidéo & Clips", u"Video & Clips"}},
    {u"Photographie & Vidéo", {u"Drone", u"Drone"}},
    {u"Événementiel & Mariages", {u"Wedding planner", u"Wedding planner"}},
    {u"Événementiel & Mariages", {u"Organisation d'événements", u"Organización de eventos"}},
    {u"Événementiel & Mariages", {u"Décoration événementielle", u"Decoración de eventos"}},
    {u"Événementiel & Mariages", {u"Animation & DJ", u"Animación & DJ"}},
};

// Pairs an older label with the current category key it now stands for. It is followed only one
// step, so the target must itself be a key in kCategories and not another former label.
struct FormerLabel {
    QStringView label;
    QStringView category;
};

// Some texts here are also subcategory labels, such as "Extensions de cils" or "Ostéopathie". As a
// category key each one resolves to the parent category, and as a subcategory label it resolves
// through findSubcategory. The two maps are separate, so neither hides the other. Case matters:
// "Nail Art" is a former label here, while "Nail art" is a subcategory.
constexpr FormerLabel kFormerLabels[] = {
    {u"Coloration & Balayage", u"Coiffure"},
    {u"Lissage & Défrisage", u"Coiffure"},
    {u"Extensions capillaires", u"Extensions & Perruques"},
    {u"Manucure & Pédicure", u"Ongles & Manucure"},
    {u"Nail Art", u"Ongles & Manucure"},
    {u"Épilation laser", u"Épilation"},
    {u"Soins du corps", u"Minceur & Soins du corps"},
    {u"Extensions de cils", u"Cils & Sourcils"},
    {u"Microblading & Sourcils", u"Cils & Sourcils"},
    {u"Maquillage permanent", u"Maquillage"},
    {u"Massage & Bien-être", u"Massage"},
    {u"Fitness & Entraînement personnel", u"Coach sportif & Fitness"},
    {u"Nutritionniste", u"Nutrition & Diététique"},
    {u"Ostéopathie", u"Kinésithérapie & Ostéopathie"},
    {u"Minceur & Remodelage", u"Minceur & Soins du corps"},
    {u"Barber & Soins masculins", u"Barbier"},
    {u"Injections & Botox", u"Médecine esthétique"},
    {u"Laser & Soins dermatologiques", u"Médecine esthétique"},
    {u"Toilettage canin & pet grooming", u"Toilettage animalier"},
    {u"Bronzage & Autobronzant", u"Bronzage"},
};

// The group ids, in the order categoryGroups returns them.
constexpr QStringView kGroups[] = {u"hair",     u"beauty",    u"wellness", u"health", u"sport",
                                   u"services", u"education", u"pets",     u"ink",    u"media"};

// Lookup maps, built once on first use (thread-safe static initialisation).
struct Catalogue {
    // For example, "Barbier" maps to its whole entry, including the Spanish label and the group.
    QHash<QString, ProCategory> categories;       // by French key
    // For example, "Nutritionniste" maps to "Nutrition & Diététique".
    QHash<QString, QString> formerLabels;         // former label -> category key
    // Keyed by the French label alone, so the parent is not kept here; subcategoriesOf scans the
    // array instead.
    QHash<QString, ProSubcategory> subcategories; // by French label, across categories

    // QHash::insert replaces an existing key, so a French label repeated across subcategories
    // would keep only its last entry in the map, while subcategoriesOf, which scans the array,
    // would still list each one.
    Catalogue()
    {
        for (const ProCategory &c : kCategories)
            categories.insert(c.fr.toString(), c);
        for (const FormerLabel &f : kFormerLabels)
            formerLabels.insert(f.label.toString(), f.category.toString());
        for (const SubcategoryEntry &e : kSubcategories)
            subcategories.insert(e.sub.fr.toString(), e.sub);
    }
};

const Catalogue &catalogue()
{
    // A function-local static is built once on the first call and shared by every later lookup;
    // the language runs its initialisation only once, even when first calls happen together.
    static const Catalogue instance;
    return instance;
}

bool isFrench(const QString &languageCode)
{
    // This is an exact match: "fr" picks French, while "FR", "fr-CI", "es" or an empty code all
    // pick Spanish.
    return languageCode == u"fr";
}

} // namespace

QStringList allCategories()
{
    // Built from the array rather than the map, so the keys keep the table's order, which a QHash
    // would not.
    QStringList keys;
    keys.reserve(std::size(kCategories));
    for (const ProCategory &c : kCategories)
        keys.append(c.fr.toString());
    return keys;
}

QStringList categoryGroups()
{
    QStringList keys;
    for (QStringView g : kGroups)
        keys.append(g.toString());
    return keys;
}

std::optional<ProCategory> findCategory(const QString &key)
{
    const auto &map = catalogue().categories;
    // This is an exact, case- and accent-sensitive match on the French key; a former label gives
    // none here.
    const auto it = map.constFind(key);
    if (it == map.cend())
        return std::nullopt;
    return *it;
}

std::optional<ProCategory> findCategoryOrFormerLabel(const QString &keyOrFormerLabel)
{
    // A current key wins over a former label with the same text.
    if (auto category = findCategory(keyOrFormerLabel))
        return category;
    const auto &former = catalogue().formerLabels;
    const auto it = former.constFind(keyOrFormerLabel);
    if (it == former.cend())
        return std::nullopt;
    // For example, "Nail Art" is not a key, so the former map gives "Ongles & Manucure", and that
    // entry is returned. "Nail art" with a small a is neither a key nor a former label, so it
    // gives none.
    return findCategory(*it);
}

std::optional<ProSubcategory> findSubcategory(const QString &frLabel)
{
    const auto &map = catalogue().subcategories;
    // Only French subcategory labels are found; a Spanish label or a category key gives none.
    const auto it = map.constFind(frLabel);
    if (it == map.cend())
        return std::nullopt;
    return *it;
}

QString categoryLabelByLang(const QString &key, const QString &languageCode)
{
    const auto category = findCategoryOrFormerLabel(key);
    // Unknown text comes back as given, so a label missing from the catalogue still shows.
    if (!category)
        return key;
    // The resolved entry's label is used, so "Nutritionniste" with "es" gives "Nutrición &
    // Dietética" and with "fr" gives "Nutrition & Diététique", never the former text.
    return (isFrench(languageCode) ? category->fr : category->es).toString();
}

QList<ProSubcategory> subcategoriesOf(const QString &key)
{
    QList<ProSubcategory> result;
    const auto category = findCategoryOrFormerLabel(key);
    // A former label resolves first, so "Massage & Bien-être" lists Massage's five subcategories.
    // A category with no entries, such as "Barbier", or an unknown key gives an empty list.
    if (!category)
        return result;
    for (const SubcategoryEntry &e : kSubcategories) {
        // The entries are compared with the resolved category's French key, so the result keeps
        // the table's order.
        if (e.category == category->fr)
            result.append(e.sub);
    }
    return result;
}

QString subcategoryLabelByLang(const QString &frLabel, const QString &languageCode)
{
    const auto sub = findSubcategory(frLabel);
    // Unlike categories, no former labels are consulted here: an unknown label, or a Spanish one,
    // comes back unchanged.
    if (!sub)
        return frLabel;
    // For example, "Réflexologie" with "es" gives "Reflexología".
    return (isFrench(languageCode) ? sub->fr : sub->es).toString();
}

} // namespace brisq::shared
