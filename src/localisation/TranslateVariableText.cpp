#include "localisation/TranslateVariableText.hpp"

// The text rows, one entry per language in column order.
using TextRow = TranslateVariableText::TextRow;

namespace {
// One column of the language table as a text row.
TextRow languageColumn(std::string_view languages::Language::*column) {
    TextRow row;
    for (std::size_t k = 0; k < row.size(); ++k) row[k] = std::string(languages::kLanguages[k].*column);
    return row;
}
}  // namespace

const TextRow TranslateVariableText::fileName = languageColumn(&languages::Language::code);
const TextRow TranslateVariableText::m_langKey = languageColumn(&languages::Language::sourceKey);

// Start screen, level list, board and hint window.
const TextRow TranslateVariableText::m_play = {
    "PLAY", "JOUER", "ИГРАТЬ", "JUGAR", "JOGAR", "SPIEL", "GIOCARE",
};
const TextRow TranslateVariableText::m_languageLabel = {
    "language", "langue", "язык", "lengua", "língua", "Sprache", "lingua",
};
const TextRow TranslateVariableText::sizetile1 = {
    "choose the size of the game tiles",
    "choisissez la taille des tuiles de jeu",
    "выбери размер игровых плиток",
    "elija el Tamaño de las fichas del juego",
    "escolha o tamanho jogos de blocos",
    "wählen Sie die Größe der Spielsteine",
    "scegli la dimensione delle piastrelle di gioco",
};
const TextRow TranslateVariableText::sizetile2 = {
    "standard", "norme", "стандартный", "norma", "padrão", "standard", "standard",
};
const TextRow TranslateVariableText::sizetile3 = {
    "big", "grand", "большой", "grande", "grande", "groß", "grande",
};
const TextRow TranslateVariableText::m_chooseLevel = {
    "choose level",     "choisir niveau", "выбери уровень",       "eligir el nivel",
    "escolher o nível", "Ebene wählen",   "scegliere il livello",
};
const TextRow TranslateVariableText::m_level = {
    "level", "niveau", "уровень", "nivel", "nível", "Ebene", "livello",
};
// The French entry is the noun for "word" rather than a form of "solved", so a change to how the
// progress line is put together has to be read in French too.
const TextRow TranslateVariableText::m_solved = {
    "solved", "mot", "найдено", "resuelto", "resolvido", "gelöst", "risolto",
};
// Bare words without spaces, so code that sets one between two numbers adds them itself: 3, "of"
// and 10 become "3 of 10".
const TextRow TranslateVariableText::m_of = {"of", "de", "из", "de", "de", "von", "di"};
const TextRow TranslateVariableText::m_help = {
    "HELP", "AIDE", "ПОДСКАЗКА", "AYUDA", "AJUDA", "HILFE", "ASSISTENZA",
};
const TextRow TranslateVariableText::m_free = {
    "free", "gratuit", "даром", "gratuito", "grátis", "kostenlos", "gratis",
};

// Windows. The Russian "ok" is written in Cyrillic letters.
const TextRow TranslateVariableText::m_rules = {
    "RULES", "RÈGLEMENTS", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO",
};
const TextRow TranslateVariableText::m_ok = {"ok", "ok", "ок", "ok", "ok", "ok", "ok"};
const TextRow TranslateVariableText::m_nxt = {
    "NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE",
};
const TextRow TranslateVariableText::pleasewait = {
    "please wait...",       "s'il vous plaît attendez...", "пожалуйста подождите...", "por favor, espere...",
    "por favor aguarde...", "bitte warten sie...",         "vi prego, aspettate...",
};
// Lengths vary widely, from 5 letters in "RESET" to 13 in the German entry, so a label has to fit
// the longest. In UTF-8 the German word takes 14 bytes, which makes the byte count no measure of
// width.
const TextRow TranslateVariableText::m_reset = {
    "RESET", "RESET", "ОЧИСТИТЬ", "RESET", "RESETAR", "ZURÜCKSTELLEN", "RESET",
};
const TextRow TranslateVariableText::m_rate = {
    "RATE", "CRITIQUER", "ОТЗЫВ", "CRITICAR", "AVALIAR", "BEWERTEN", "CRITICARE",
};

// Longer window texts.
const TextRow TranslateVariableText::m_eraseWarning = {
    "All progress\nwill be erased!",     "Tout progres\nsera effacé!",   "Все уровни\nбудут очищены!",
    "¡Todo progreso sera borrado!",      "Todo progresso será apagado!", "Alle Fortschritte werden gelöscht!",
    "Tutti i livelli saranno azzerati!",
};
const TextRow TranslateVariableText::m_rate2 = {
    "No a few minutes is not a pity",
    "Non quelques minutes n' est pas pathétique",
    "Нет пару минут не жалко",
    "No, un par de minutos no es patético.",
    "Não há um par de minutos, não é uma pena",
    "Kein paar Minuten nicht schade",
    "No un paio di minuti non è patetico",
};
const TextRow TranslateVariableText::m_close2 = {
    "Two whole minutes? Of course a pity!",      "Deux minutes? Bien sûr que c'est dommage!",
    "Целых две минуты? Конечно жалко!",          "¿Dos minutos enteros? ¡Claro que es patético!",
    "Dois minutos? É claro que patético!",       "Zwei Minuten? Natürlich schade!",
    "Due minuti interi? Certo che mi dispiace!",
};
// The double line break puts an empty line between the goal and the photo tip in all seven
// languages, so the label showing it must accept several lines.
const TextRow TranslateVariableText::m_helpText = {
    "Find all words using photos as hints.\n\nTap any photo to zoom in for a closer look.",
    "Trouver tous les mots en utilisant les photos comme indices.\n\nAppuyez sur la photo pour l'agrandir.",
    "Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его увеличить.",
    "Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque en cualquier fotografía para verla más grande.",
    "Tente encontrar todas as palavras. Use essas fotos como dicas.\n\nToque em qualquer foto para ampliá-la.",
    "Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\nTippen Sie auf ein Foto, um es zu vergrößern.",
    "Trova tutte le parole. Usare le foto come suggerimenti.\n\nToccare una foto per ingrandirla.",
};
// One long paragraph without line breaks, so wrapping is left to the label. It ends in the
// question that m_rate2 and m_close2 answer.
const TextRow TranslateVariableText::m_rateInvitationStart2 = {
    "We have been working and continue to work on this game for more than four months, we care about the quality of our content, do you feel sorry to spend a few minutes of your time to evaluate the game in Google play?",
    "Nous travaillons et continuons à travailler sur ce jeu depuis plus de quatre mois, nous sommes importants pour la qualité de notre contenu, est-ce que vous êtes désolé de passer quelques minutes de votre temps à évaluer le jeu Dans Google Play?",
    "Мы работали и продолжаем работать над этой игрой уже больше четырех месяцев, нам важно качество нашего контента, неужели вам жалко потратить несколько минут вашего времени, на то, чтобы оценить игру в Google Play?",
    "Hemos estado trabajando y seguimos trabajando en este juego durante más de cuatro meses, la calidad de nuestro contenido es importante para nosotros, ¿realmente sientes pena por pasar unos minutos de tu tiempo para evaluar el juego en Google Play?",
    "Nós trabalhamos e continuamos a trabalhar para este jogo já tem mais de quatro meses, é importante a qualidade do nosso conteúdo, será-lhe a pena gastar alguns minutos do seu tempo para avaliá este jogo no Google Play?",
    "Wir haben mehr als vier Monate an diesem Spiel gearbeitet und arbeiten weiter daran. Die Qualität unserer Inhalte ist uns wichtig. Tut es Ihnen wirklich leid, dass Sie einige Minuten Ihrer Zeit damit verbracht haben, das Spiel bei Google Play zu evaluieren?",
    "Abbiamo lavorato e continuiamo a lavorare su questo gioco per più di quattro mesi, la qualità dei nostri contenuti è importante per noi, ti dispiace davvero per aver trascorso qualche minuto del tuo tempo a valutare il gioco su Google Play?",
};

// Unlike the rows above, this is not constant and has no phrases until WriteBravoText has run.
TranslateVariableText::JaggedTable TranslateVariableText::m_bravoText;
// Filled together with m_hbSmallText by WriteHintButtonTexts; the two are read as pairs with the
// same language and button index.
TranslateVariableText::JaggedTable TranslateVariableText::m_hbBigText;
TranslateVariableText::JaggedTable TranslateVariableText::m_hbSmallText;

// The rows are assigned whole, so writing again at the next start of the
// window leaves the same values, never a longer row.
void TranslateVariableText::WriteBravoText() {
    // The rows differ in length: Spanish, Portuguese and German have five phrases, the other four
    // languages have four. A pick must therefore be limited by the size of its own row, since
    // index 4 is the last Spanish phrase but lies past the end of the English row.
    m_bravoText = {{
        {"Excellent!", "Perfect!", "Well done!", "Good job!"},
        {"Excellent!", "Parfait!", "Félicitation!", "Bravo!"},
        {"Отлично!", "Замечательно!", "Успех!", "Браво!"},
        {"¡Excelente!", "¡Correcto!", "¡Perfecto!", "¡Muy bien!", "¡Qué bien!"},
        {"Excelente!", "Correto!", "Perfeito!", "Muito bem!", "Bravo!"},
        {"Ausgezeichnet!", "Richtig!", "Perfekt!", "Gut gemacht!", "Good job!"},
        {"Eccellente!", "Perfetto!", "Congratulazione!", "Brava!"},
    }};
}

// Writes both lines of the hint buttons. The second index is the button in both tables: 0 reveals
// one tile, 1 reveals one word, 2 shuffles. Language 0 and button 1, for example, give "REVEAL"
// above "one word".
void TranslateVariableText::WriteHintButtonTexts() {
    // Buttons 0 and 1 share their big text in every language, so only the small text tells them
    // apart.
    m_hbBigText = {{
        {"REVEAL", "REVEAL", "SHUFFLE"},
        {"DÉVOILER", "DÉVOILER", "MÉLANGER"},
        {"ПОКАЗАТЬ", "ПОКАЗАТЬ", "ПЕРЕТАСОВАТЬ"},
        {"REVELAR", "REVELAR", "MEZCLAR"},
        {"MOSTRAR", "MOSTRAR", "MISTURAR"},
        {"ZEIGEN", "ZEIGEN", "MISCHEN"},
        {"RIVELARE", "RIVELARE", "MESCOLARE"},
    }};
    // The entries must stay in the button order of m_hbBigText; swapping the first two would
    // describe the one-tile hint as the whole-word one, with nothing in the big text to show it.
    m_hbSmallText = {{
        {"one square", "one word", "all squares"},
        {"une tuile", "un mot", "toutes les tuiles"},
        {"одну клетку", "одно слово", "все клетки"},
        {"un cuadrado", "una palabra", "todo cuadrado"},
        {"um quadrado", "uma palavra", "tudo quadrado"},
        {"ein Quadrat", "ein Wort", "alle Quadrate"},
        {"un quadrato", "una parola", "tutti i quadrati"},
    }};
}
