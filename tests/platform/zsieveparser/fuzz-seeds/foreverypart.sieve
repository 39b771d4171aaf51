foreverypart :name "p" { if header :mime :param "filename" :matches "content-disposition" "*.exe" { break :name "p"; } }
