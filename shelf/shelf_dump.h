// The model as text, one line per record, fields separated by TAB, texts in
// UTF-8, reals in the key file's number form. Used by the inspect tool and
// the scenario driver; the format is stable.
//
//   shelf  folder= list_folder= monitor= dan_max= disp_dan= tana_length=
//          world=x,y,width,height hokan_dir= hokan_muki= files= file_size= dirs=
//   tier   index= name=                     (every tier that has a name)
//   item   index= class= type= name= title= dan= pos_x= width= height= code=
//          link= guid= alarm= mark= book= image= box_color= text_color=
//          mamager= comment= date_from= date_to= surface=count,size,dirs
//          deep=count,size,dirs kasou= read_only= children=
//
// Colours are colour texts ("-1", a palette number, or "r.g.b"). A backslash,
// TAB, CR or LF inside a text is written as "\\", "\t", "\r" or "\n".
#pragma once

#include <string>
#include <string_view>

namespace shelf {

class CHoldTana;

// Every line ends with '\n'.
std::string dump_shelf(const CHoldTana& shelf);

// A UTF-8 text with its backslashes, TABs, CRs and LFs written as above, so
// it stays one field of one line.
std::string escape_dump_text(std::string_view utf8);
// The same for a CP932 text, converted to UTF-8 first.
std::string dump_text(std::string_view cp932);

}  // namespace shelf
