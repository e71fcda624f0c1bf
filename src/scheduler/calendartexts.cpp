/*
 * Holds the calendar's built-in wording in five languages and returns it one list at a time. Each
 * row is a language (English, Spanish, Dutch, French, Italian) and each column a subject, from
 * weekday names to zodiac signs, with the same column order in every row. A list is a single
 * string whose entries are separated by commas, so an entry's position carries its meaning and no
 * entry may contain a comma itself. Weekdays start with Sunday and zodiac signs with the Ram.
 */
#include "scheduler/calendartexts.h"

namespace {

// Kept exactly as the calendar has always shown them, spellings included.
const char *const kTexts[5][8] = {
    {
        "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday",
        "Day # in: ,Week: ,Begin of calendar!,End of calendar!,Today:",
        "January,February,March,April,May,June,July,August,September,October,November,December",
        "First quarter,Second quarter,Thirth quarter,Fourth quarter",
        "Spring,Summer,Autumn,Winter",
        "New moon,First quarter,Full moon,Last quarter",
        "# day before,# day after,# days before,# days after,the",
        "Ram,Bull,Twins,Crab,Lion,Virgin,Scales,Scorpion,Archer,Goat,Water Carrier,Fishes",
    },
    {
        "Domingo,Lunes,Martes,Miércoles,Jueves,Viernes,Sábado",
        "Día # de: ,Semana: ,¡Inicio del calendario!,¡Fin del calendario!,Hoy:",
        "Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre",
        "Primero trimestre,Segundo trimestre,Tercero trimestre,Cuarto trimestre",
        "Primavera,Verano,Otoño,Invierno",
        "Luna nueva,Primero cuarto,Luna lena,Último cuarto",
        "# dia antes,# dia después,# dias antes,# dias después,de",
        "Aries,Tauro,Géminis,Cáncer,Leo,Virgo,Libra,Escorpio,Sagitario,Capricornio,Acuario,Piscis",
    },
    {
        "Zondag,Maandag,Dinsdag,Woensdag,Donderdag,Vrijdag,Zaterdag",
        "Dag # in: ,Week: ,Begin van kalender!,Einde van kalender!,Vandaag:",
        "Januari,Februari,Maart,April,Mei,Juni,Juli,Augustus,September,Oktober,November,December",
        "Eerste kwartaal,Tweede kwartaal,Derde kwartaal,Vierde kwartaal",
        "Lente,Zomer,Herfst,Winter",
        "Nieuwe maan,Eerste kwartier,Volle maan,Laatste kwartier",
        "# dag voor,# dag na,# dagen voor,# dagen na,het",
        "Ram,Stier,Tweelingen,Kreeft,Leeuw,Maagd,Weegschaal,Schorpioen,Boogschutter,Steenbok,"
        "Waterman,Vissen",
    },
    {
        "Dimanche,Lundì,Mardì,Mercredì,Jeudì,Vendredì,Samedi",
        "Jour # dans: ,Semaine: ,4Initialiser le calendrier!,Arrêter le calendrier!,Aujourd'hui:",
        "Janvier,Février,Mars,Avril,Mai,Juin,Juillet,Août,Septembre,Octobre,Novembre,Décembre",
        "Premier trimestre,Deuxième trimestre,Troisième trimestre,Quatrième trimestre",
        "Printemps,Eté,Autonne,Hiver",
        "Lune nouveau,Premier trimestre,Pleine lune,Dernier trimestre",
        "# jour à,# jour après,# journée à,# journée après,la",
        "Bélier,Taureau,Gemeaux,Cancer,Lion,Vierge,Balance,Scorpion,Sagittaire,Capricorne,Verseau,"
        "Poissons",
    },
    {
        "Domenica,Lunedì,Martedì,Mercoledì,Giovedì,Venerdì,Sabato",
        "Giorno # in: ,Settimana: ,Inizio del calendario!,Fine del calendario!,Oggi:",
        "Gennaio,Febbraio,Marzo,Aprile,Maggio,Giugno,Luglio,Agosto,Settembre,Ottobre,Novembre,"
        "Dicembre",
        "Primo quarto,Secondo quarto,Terzo quarto,Quarto quarto",
        "Primavera,Estate,Autunno,Inverno",
        "Luna nuevo,Primo quarto,Plenilunio,Ultimo quarto",
        "# dia a,# dia dietro,# dias a,# dias dietro,el",
        "Ariete,Toro,Gemelli,Cancro,Leone,Vergine,Bilancia,Scorpione,Sagitario,Capricorno,Acquario,"
        "Pesci",
    },
};

} // namespace

// The two indexes count differently: row starts at 1, list at 0. Row 3 with list 4 reads
// kTexts[2][4], the Dutch seasons "Lente,Zomer,Herfst,Winter".
QString CalendarTexts::builtIn(int row, int list) {
    // The limits repeat the table's dimensions as literals, so a new row or column must be added
    // here too. An empty result always means an index out of range, as no entry in the table is
    // empty.
    if (row < 1 || row > 5 || list < 0 || list > 7) return {};
    // The accented letters need the source to be saved and compiled as UTF-8 to survive this
    // conversion.
    return QString::fromUtf8(kTexts[row - 1][list]);
}
