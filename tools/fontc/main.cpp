// velqo-fontc: writes the program's vector fonts (QEZFONT.SHX, NASEK1.SHX, COMPLEX.SHX) into a folder,
// from the Hershey stroke data in another folder and the glyphs drawn for this program.
//   velqo-fontc <hershey folder> <output folder>
#include "drawing/fonts/GlyphSource.h"
#include "drawing/fonts/ShxWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: velqo-fontc <hershey folder> <output folder>\n");
        return 2;
    }
    const std::string hershey = argv[1], outFolder = argv[2];
    for (const std::string& name : drawing::fonts::ShippedFontNames()) {
        drawing::fonts::FontDesign design;
        std::string message;
        if (!drawing::fonts::BuildFontDesign(name, hershey, design, message)) {
            std::fprintf(stderr, "velqo-fontc: %s\n", message.c_str());
            return 1;
        }
        const std::vector<uint8_t> bytes = drawing::fonts::CompileShx(design);
        const std::string path = outFolder + "/" + name + ".SHX";
        const std::string temp = path + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "velqo-fontc: cannot write %s\n", temp.c_str());
                return 1;
            }
        }
        if (std::rename(temp.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "velqo-fontc: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
