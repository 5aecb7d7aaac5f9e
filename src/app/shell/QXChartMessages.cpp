/*
 * Defines the catalogue whose entries the header lists and declares.
 */
#include "app/shell/QXChartMessages.h"

NV_DEFINE_MESSAGE_CATALOGUE(QXChartMessages, QX_CHART_MESSAGES_CATALOGUE)
