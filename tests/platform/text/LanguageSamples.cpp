// LanguageSamples: lines that use each script's hard letters (marks, ligatures, dotted and dotless i).
#include "platform/text/LanguageSamples.h"

// Feeds the text tests, which walk the table to check that no line has a missing glyph and to draw
// each line as a row of one picture. Rows are drawn in table order, so reordering or rewording an
// entry changes the "languages" golden image. The size of 15 must match the header's declaration;
// with fewer entries the rest would hold null pointers.
const std::array<LanguageSample, 15> kLanguageSamples = {{
    {"English", "en", "Collect your box office earnings!"},
    {"Chinese (simplified)", "zh-Hans", "简体中文：收集票房收入，升级摄影棚。"},
    {"Chinese (traditional)", "zh-Hant", "繁體中文：收集票房收入，升級攝影棚。"},
    {"German", "de", "Deutsch: Größere Studios, mehr Einnahmen – übernehmen!"},
    {"Spanish", "es", "Español: ¡Recoge tus ganancias! Año, niño, acción."},
    {"French", "fr", "français : « Ça tourne ! » Œuvre, naïf, été, où."},
    {"Indonesian", "id", "Bahasa Indonesia: Kumpulkan pendapatan box office Anda!"},
    {"Italian", "it", "Italiano: Raccogli gli incassi! Perché è già più città."},
    {"Japanese", "ja", "日本語：興行収入を受け取ろう！スタジオをアップグレード。"},
    {"Korean", "ko", "한국인: 박스오피스 수익을 모으세요! 스튜디오 업그레이드."},
    {"Portuguese", "pt", "português: Colete sua bilheteria! Ação, câmera, produção."},
    {"Russian", "ru", "русский: Соберите кассовые сборы! Съёмка, ёлка, щит."},
    {"Thai", "th", "ไทย: เก็บรายได้จากบ็อกซ์ออฟฟิศของคุณ! อัปเกรดสตูดิโอ"},
    {"Turkish", "tr", "Türk: Gişe gelirini topla! Çekim, ağaç, şişe, İstanbul, ığdır."},
    {"Vietnamese", "vi", "Tiếng Việt: Thu tiền phòng vé của bạn! Nâng cấp xưởng phim."},
}};
