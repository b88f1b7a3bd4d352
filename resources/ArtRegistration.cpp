// Embeds the packed images (art.rcc, made by rcc --binary) and registers them
// under ":/Resources/" and ":/Resources_2k/" when the program starts.
#include <QResource>

__asm__(".section .rodata\n"
        ".balign 16\n"
        "tidra_art_rcc:\n"
        ".incbin \"" TIDRA_ART_RCC "\"\n"
        ".previous\n");

extern "C" {
extern const unsigned char tidra_art_rcc[];

// Named on the link line (--undefined) so that static linking keeps this object.
extern const bool tidra_art_anchor;
const bool tidra_art_anchor = QResource::registerResource(tidra_art_rcc);
}
