// Registers the compiled-in images (qrc_tidra_art.cpp) when the program starts.
int qInitResources_tidra_art();

extern "C" {
// Named on the link line (--undefined) so that static linking keeps this object.
extern const int tidra_art_anchor;
const int tidra_art_anchor = qInitResources_tidra_art();
}
