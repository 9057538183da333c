// The ANSI text reader on any bytes, then the operations that walk what it
// built: display mapping, the writer in both modes, and reading the written
// text back, which must give the same picture again (unless a lead ends a
// row: the row break after it then reads as its trail).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "inkboard/ansi_cell_buffer.h"
#include "inkboard/ansi_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int width = 8 + data[0] % 249;
    const std::string text = FromTextModeFile(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    CAnsiCellBuffer buffer(width);
    buffer.ParseAnsiText(text);
    buffer.m_nWrapHead = data[0] % 5;
    const int lines = buffer.TotalDisplayLines();
    CAnsiCellBuffer::LineSpan span = buffer.SpanOfLine(0);
    for (int line = 0; line < lines && line < 64; ++line, span = buffer.NextSpan(span)) {
        if (span.row < 0)
            std::abort();
        buffer.DisplayToBuffer(line, width);
    }
    buffer.SelectAll();
    buffer.ExportSelection(true);
    const std::string written = buffer.ExportDocument();

    for (const CellRow& row : buffer.Rows())
        if (!row.empty() && row.back().IsLead())
            return 0;
    CAnsiCellBuffer again(width);
    again.ParseAnsiText(written);
    if (again.ExportDocument() != written)
        std::abort();
    return 0;
}
