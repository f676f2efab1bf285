// The page's FreeType holds only the modules the game's fonts use: its two
// TrueType fonts are read by the TrueType driver and the SFNT tables module,
// hinted by their own bytecode or the auto-fitter, and drawn by the smooth
// (anti-aliased) renderer, the one SDL_ttf's blended text asks for. The
// library's own start (ftinit.c) would register every module it was built
// with (Type 1, CFF, CID, PFR, Type 42, Windows FNT, PCF, BDF, the PostScript
// hinter, the monochrome, SDF and SVG renderers): defining each of that
// file's functions here keeps it, and with it those modules, out of the
// link: about 150 KB of code the first download no longer carries.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

extern "C" {

// FreeType's allocator (ftsystem.c), declared only in its internal headers.
FT_Memory FT_New_Memory(void);
void FT_Done_Memory(FT_Memory memory);

// The module classes, as ftinit.c names them (each starts with its FT_Module_Class).
extern const FT_Module_Class autofit_module_class;
extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class psnames_module_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;

void FT_Add_Default_Modules(FT_Library library) {
    // In the order of ftinit.c's list: the auto-fitter before the driver it serves.
    const FT_Module_Class* const modules[] = {&autofit_module_class, &tt_driver_class, &psnames_module_class,
                                              &sfnt_module_class, &ft_smooth_renderer_class};
    for (const FT_Module_Class* module : modules) FT_Add_Module(library, module);
}

// The page has no FREETYPE_PROPERTIES environment to read.
void FT_Set_Default_Properties(FT_Library) {}

// The library's record is opaque outside FreeType: the allocator of the one
// library SDL_ttf opens is kept here to be freed after it.
static FT_Memory libraryMemory = nullptr;

FT_Error FT_Init_FreeType(FT_Library* library) {
    FT_Memory memory = FT_New_Memory();
    if (!memory) return FT_Err_Unimplemented_Feature;
    const FT_Error error = FT_New_Library(memory, library);
    if (error) {
        FT_Done_Memory(memory);
        return error;
    }
    FT_Add_Default_Modules(*library);
    libraryMemory = memory;
    return FT_Err_Ok;
}

FT_Error FT_Done_FreeType(FT_Library library) {
    if (!library) return FT_Err_Invalid_Library_Handle;
    FT_Done_Library(library);
    if (libraryMemory) FT_Done_Memory(libraryMemory);
    libraryMemory = nullptr;
    return FT_Err_Ok;
}

}  // extern "C"
