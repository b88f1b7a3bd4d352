#pragma once

#include "CCustomWidget.h"

#include <QString>

namespace Ui {
class ImageCompressionScanReslut;
}

// The photo result (page 12): what compressing the photos would save and
// what exporting and deleting them could free, with Backup & Compress,
// Export & Delete and Back.
class ImageCompressionScanReslut : public CCustomWidget
{
    Q_OBJECT

public:
    explicit ImageCompressionScanReslut(QWidget* parent = nullptr);
    ~ImageCompressionScanReslut() override;

    void InitResult();
    void SetCompressData(qulonglong bytes);
    static int GetDoubleMultiple(const double& value, const double& base, double& out);
    static QString GetTextPostfix(const int& n);

signals:
    void onShowBackView(int page);
    void onCompressView(int page);
    void onExportView(int page);

public slots:
    void SLOT_ShowBackView();
    void SLOT_CompressView();
    void SLOT_BrowseView();

private:
    void InitView();
    static QString SizeText(quint64 bytes);

    Ui::ImageCompressionScanReslut* ui;
};
