x text:
no end
