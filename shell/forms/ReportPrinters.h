#pragma once
// The printer the table and project-data forms print on: the user chooses a system printer or a PDF file, and
// the page head, print styles and document calls go through the printing services.
#include "app/ProjectDataTable.h"
#include "tables/ReferenceTables.h"

#include <memory>

class QWidget;

namespace shell::forms {

// Each returns null when the user cancels the choice.
std::unique_ptr<tables::TablePrinter> OpenTablePrinter(QWidget* parent = nullptr);
std::unique_ptr<app::ProjectDataPrinter> OpenProjectDataPrinter(QWidget* parent = nullptr);

} // namespace shell::forms
